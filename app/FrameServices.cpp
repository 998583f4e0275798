/*
 * Keeps one table, built on first call, shared by installers and callers.
 */
#include "FrameServices.h"

SFrameServices& FrameServices()
{
    static SFrameServices services;
    return services;
}

/*
 * Hands out one shared SEditorLinks, built on the first call.
 */
#include "app/EditorLinks.h"

SEditorLinks& EditorLinks()
{
    static SEditorLinks links;
    return links;
}

#include "AppServices.h"

namespace {
IDocHost* g_doc = nullptr;
}

const char* AppTitle()
{
    return "TesselkitHalv";
}

IDocHost* InstallDocHost(IDocHost* doc)
{
    IDocHost* old = g_doc;
    g_doc = doc;
    return old;
}

IDocHost* GetDocHost()
{
    return g_doc;
}

#include "AppServices.h"

#include <utility>

namespace {
IDocHost* g_doc = nullptr;
}

const char* AppTitle()
{
    return "TesselkitHalv";
}

IDocHost* InstallDocHost(IDocHost* doc)
{
    return std::exchange(g_doc, doc);
}

IDocHost* GetDocHost()
{
    return g_doc;
}

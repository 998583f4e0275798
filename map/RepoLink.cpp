/*
 * Passes download requests to the installed downloader, held in one shared pointer, once the file
 * name has proved plain; its result comes back unchanged.
 */
#include "map/RepoLink.h"

#include "map/MapId.h"
#include "platform/base/FileSys.h"

#include <algorithm>
#include <utility>

namespace {
IRepoDownloads* g_repo = nullptr;
}

IRepoDownloads* InstallRepoDownloads(IRepoDownloads* repo)
{
    return std::exchange(g_repo, repo);
}

int DownloadRepoText(const CString& localPath)
{
    if (!g_repo || localPath.IsEmpty())
        return 0;
    // ReverseFind gives -1 for an absent separator, so a bare name has cut + 1 = 0 and is kept
    // whole.
    const int cut = std::max(localPath.ReverseFind('\\'), localPath.ReverseFind('/'));
    const CString name = localPath.Mid(cut + 1);
    if (name.IsEmpty() || !plat::IsPlainFileName(name))
        return 0;
    return g_repo->DownloadRepoText(localPath);
}

int DownloadRepoMap(const CString& localPath)
{
    if (!g_repo || localPath.IsEmpty())
        return 0;
    const int cut = std::max(localPath.ReverseFind('\\'), localPath.ReverseFind('/'));
    const CString name = localPath.Mid(cut + 1);
    if (name.IsEmpty() || !plat::IsPlainFileName(name))
        return 0;
    return g_repo->DownloadRepoMap(localPath);
}

int DownloadMapJpg(const CString& name)
{
    // Here the whole argument is tested, with no folder part split off first.
    if (!g_repo || name.IsEmpty() || !plat::IsPlainFileName(name))
        return 0;
    return g_repo->DownloadMapJpg(name);
}

#pragma once
// A batch tool's writer for tests that run a tool's rewrite without the document: open over the
// files given (every write of another file is refused), or over none with go false (the user
// cancelled the document's question).
#include "core/BatchWriter.h"

#include <utility>
#include <vector>

namespace tktest {

class FakeBatchWriter final : public CBatchWriter {
public:
    explicit FakeBatchWriter(std::vector<CString> paths, bool go = true) { Open(std::move(paths), go); }
};

} // namespace tktest

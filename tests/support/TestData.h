#pragma once
// The files kept under tests/data, found from the build: the build compiles the folder's path
// into every test program, so a suite finds its expected files from any working folder and
// without an environment variable. TK_TEST_DATA, when set, names another copy of the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#ifndef TK_TEST_DATA_DIR
#error "TK_TEST_DATA_DIR is defined by tk_test (cmake/Tesselkit.cmake)"
#endif

namespace tktest {

// The full path of a file under tests/data ("checker/x.html").
inline std::string DataPath(const std::string& rel)
{
    const char* env = std::getenv("TK_TEST_DATA");
    return std::string(env && *env ? env : TK_TEST_DATA_DIR) + "/" + rel;
}

// The bytes of a file under tests/data. A file that cannot be read fails the test with its
// full path (and gives an empty text), rather than passing as an empty expectation.
inline std::string ReadDataFile(const std::string& rel)
{
    const std::string path = DataPath(rel);
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        ADD_FAILURE() << "test data file not found: " << path;
        return {};
    }
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

} // namespace tktest

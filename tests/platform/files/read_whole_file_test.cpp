// A whole file read into one block of its size, or nothing.
#include "platform/files/read_whole_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/scratch_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class ReadWholeFile : public testing::Test {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the path is returned to a reader. Binary mode keeps line ends unchanged.
    std::string write_file(const std::string& name, const Bytes& bytes) {
        const auto path = folder.path() / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    ScratchFolder folder;
};

TEST_F(ReadWholeFile, GivesEveryByteOfTheFile) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The 70000 bytes exceed 64 KiB by 4464. As 7 is odd, i * 7 runs through all 256 byte values
    // before it repeats; i = 37 gives 259, stored as 3.
    Bytes every_value(70000);
    for (std::size_t i = 0; i < every_value.size(); ++i) every_value[i] = static_cast<std::uint8_t>(i * 7);
    const Case cases[] = {
        {"empty file", {}},
        {"one byte", {0x4D}},
        {"line ends and a zero byte kept as they are", {'a', '\r', '\n', 0, 'b'}},
        {"more than one block of 64 KiB", every_value},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Bytes> read = read_whole_file(write_file("model", c.bytes));
        // An empty file must give an empty block, which is different from nothing.
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.bytes);
        // Equal capacity shows that the block was sized to the file and not grown in steps.
        EXPECT_EQ(read->capacity(), c.bytes.size());
    }
}

TEST_F(ReadWholeFile, AMissingFileAFolderAndNoPathGiveNothing) {
    for (const std::string& path :
         {(folder.path() / "missing.3ds").string(), folder.path().string(), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(read_whole_file(path));
    }
}

}  // namespace

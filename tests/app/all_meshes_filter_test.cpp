// The dialog's "All meshes" filter offers exactly the files the readers take.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "model/model_kind.h"
#include "platform/file_dialog/model_file_filters.h"

namespace {

TEST(AllMeshesFilter, OffersEveryExtensionTheReadersTakeInBothCases) {
    // The filter is picked by position, so the name check catches a reordered list.
    const FileFilter& all = model_file_filters[3];
    EXPECT_EQ(all.name, "All meshes");
    // Folding case makes *.3ds and *.3DS one entry.
    std::set<std::string> lower;
    std::stringstream patterns{std::string(all.patterns)};
    for (std::string glob; patterns >> glob;) {
        // Searching back from position 0 matches only a prefix; stopping here keeps substr(2) from
        // cutting a glob without one.
        ASSERT_EQ(glob.rfind("*.", 0), 0u) << glob;
        std::string extension = glob.substr(2);
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        lower.insert(extension);
    }
    EXPECT_TRUE(lower.contains("3ds"));
    EXPECT_TRUE(lower.contains("asc"));
    // The same four bytes go with every name, so only the extension varies between calls.
    const std::vector<std::uint8_t> text = {'t', 'e', 'x', 't'};
    if (model_kind(text, "m.obj") != ModelKind::assimp) GTEST_SKIP() << "built without assimp";
    for (const std::string& extension : lower) {
        if (extension == "3ds" || extension == "asc") continue;
        EXPECT_EQ(model_kind(text, "m." + extension), ModelKind::assimp) << extension;
    }
    // Every glob comes in lower and upper case.
    std::stringstream again{std::string(all.patterns)};
    std::size_t globs = 0;
    for (std::string glob; again >> glob;) ++globs;
    // Two globs fold into one entry, so an extension listed in one case leaves the count one
    // short.
    EXPECT_EQ(globs, 2 * lower.size());
}

}  // namespace

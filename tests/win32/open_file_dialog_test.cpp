// The filters of the open-file dialog, as the dialog reads them: pairs of zero-ended texts.
#include "platform/win32/open_file_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OpenFileDialogFilters, AreTheFourPairsInOrderEndedByAnEmptyText) {
    std::vector<std::string> texts;
    const char* text = model_file_filter_list;
    while (*text != '\0') {
        texts.emplace_back(text);
        text += texts.back().size() + 1;
    }
    const std::vector<std::string> expected = {"3ds objects (*.3ds)", "*.3ds", "asc objects (*.asc)", "*.asc",
                                               "All files (*.*)",     "*.*",   "All meshes",          "*.3ds;*.asc"};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(text + 1, model_file_filter_list + sizeof model_file_filter_list);
}

}  // namespace

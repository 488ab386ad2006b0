// SPDX-License-Identifier: MIT
// Loading and binding real plugin modules: the messages, the optional entries, the record.
#include "harness/wlx_bitmap.h"
#include "harness/wlx_library.h"
#include "harness_test_support.h"

#include <cstdlib>
#include <cstring>

namespace {

// Each test gets its own folder with a working copy of groups.ini to pass as the module's ini
// path.
class WlxLibraryTest : public ::testing::Test {
protected:
    TestFolder dir;
    std::string ini = WriteFile(dir, "listfilter.ini", ReadAll(FixturePath("groups.ini")));
};

TEST_F(WlxLibraryTest, FileThatIsNoLibraryGivesTheLoaderMessage) {
    TWLXLibrary lib;
    lib.ModulePath = WriteFile(dir, "broken.wlx", "not a shared object");
    const WlxLoadResult r = LoadWlxLibrary(lib, false, ini);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(lib.Loaded());
    // The Linux loader sets no error number: the message carries its own reason, which names
    // the file, and no number.
    EXPECT_EQ(r.message.rfind("Unable to load the WLX plugin, Error " + lib.ModulePath + ": ", 0), 0u)
        << r.message;
    EXPECT_EQ(r.message.find("Error 0"), std::string::npos) << r.message;
}

// The module lacks a needed entry, so the load fails and ListLoad is left unbound rather than half
// bound.
TEST_F(WlxLibraryTest, LibraryWithoutANeededEntryIsInvalidAndNotLoaded) {
    TWLXLibrary lib;
    lib.ModulePath = PluginPath("sv_no_close");
    const WlxLoadResult r = LoadWlxLibrary(lib, false, ini);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Invalid WLX plugin " + lib.ModulePath + "!");
    EXPECT_FALSE(lib.Loaded());
    EXPECT_EQ(lib.ListLoad, nullptr);
}

// The bitmap entry is optional, and SupportsLineTest follows the module's feature flags.
TEST_F(WlxLibraryTest, OptionalEntriesAndFeatureFlags) {
    struct Case {
        const char* module;
        bool bitmap;
        bool lineTest;
    } cases[] = {
        {"sample_viewer", true, true}, {"sv_no_bitmap", false, true}, {"sv_no_features", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        TWLXLibrary lib;
        lib.ModulePath = PluginPath(c.module);
        ASSERT_TRUE(LoadWlxLibrary(lib, false, ini).ok);
        EXPECT_EQ(lib.ListGetPreviewBitmap != nullptr, c.bitmap);
        EXPECT_EQ(lib.SupportsLineTest(), c.lineTest);
    }
}

TEST_F(WlxLibraryTest, LoadWithoutReloadKeepsTheLoadedModuleAndReloadSwitches) {
    TWLXLibrary lib;
    lib.ModulePath = PluginPath("sample_viewer");
    ASSERT_TRUE(LoadWlxLibrary(lib, false, ini).ok);
    // With reload false the changed path is ignored and the first module stays bound; with true
    // the new path is loaded.
    lib.ModulePath = PluginPath("sv_no_bitmap");
    ASSERT_TRUE(LoadWlxLibrary(lib, false, ini).ok);
    EXPECT_NE(lib.ListGetPreviewBitmap, nullptr) << "the first module stays bound";
    ASSERT_TRUE(LoadWlxLibrary(lib, true, ini).ok);
    EXPECT_EQ(lib.ListGetPreviewBitmap, nullptr);

    // A failed reload leaves no module, so the next use tries the path again.
    lib.ModulePath = PluginPath("sv_no_close");
    EXPECT_FALSE(LoadWlxLibrary(lib, true, ini).ok);
    EXPECT_FALSE(lib.Loaded());
}

// 259 characters fit and 260 are refused; a path that is too long is rejected rather than cut.
TEST(WlxDefaultParams, RecordHoldsThePathAndRefusesOneThatDoesNotFit) {
    WlxDefaultParams p;
    ASSERT_TRUE(FillWlxDefaultParams(p, "/run/user/1000/filter_cfg/listfilter.ini"));
    EXPECT_EQ(p.size, 272);
    EXPECT_EQ(p.versionLow, 0);
    EXPECT_EQ(p.versionHigh, 2);
    EXPECT_STREQ(p.iniPath, "/run/user/1000/filter_cfg/listfilter.ini");
    EXPECT_TRUE(FillWlxDefaultParams(p, std::string(259, 'a')));
    EXPECT_FALSE(FillWlxDefaultParams(p, std::string(260, 'a')));
}

TEST_F(WlxLibraryTest, WorkingCopyPathTooLongIsRefusedNotCut) {
    TWLXLibrary lib;
    lib.ModulePath = PluginPath("sample_viewer");
    const std::string longPath = "/" + std::string(300, 'x') + "/listfilter.ini";
    const WlxLoadResult r = LoadWlxLibrary(lib, false, longPath);
    EXPECT_FALSE(r.ok);
    // The failure message names the refused path.
    EXPECT_NE(r.message.find(longPath), std::string::npos);
    EXPECT_FALSE(lib.Loaded());
}

// Builds a malloc'd block: the header, then h*bytesPerRow bytes of pixels. It is only the header
// when h or bytesPerRow is not positive. Each 4-byte slot holds an opaque pixel whose value is its
// slot index, padding included. The defaults make a header that TakeWlxBitmap accepts, and the
// first test shows that another magic or header size is rejected.
intptr_t Block(int32_t w, int32_t h, int32_t bytesPerRow, const char* magic = "WLXB",
               int32_t headerSize = 20) {
    const size_t pixels = h > 0 && bytesPerRow > 0 ? static_cast<size_t>(h) * bytesPerRow : 0;
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof(WlxBitmapHeader) + pixels));
    WlxBitmapHeader header{};
    std::memcpy(header.magic, magic, 4);
    header.headerSize = headerSize;
    header.width = w;
    header.height = h;
    header.bytesPerRow = bytesPerRow;
    std::memcpy(block, &header, sizeof header);
    // pixels/4 is the number of whole 4-byte slots in the pixel area.
    for (size_t i = 0; i < pixels / 4; ++i) {
        const uint32_t pixel = 0xFF000000u | static_cast<uint32_t>(i);
        std::memcpy(block + sizeof header + i * 4, &pixel, 4);
    }
    return reinterpret_cast<intptr_t>(block);
}

TEST(WlxBitmap, BlocksWithoutAPictureGiveNone) {
    EXPECT_TRUE(TakeWlxBitmap(0).isNull());
    EXPECT_TRUE(TakeWlxBitmap(-1).isNull());
    EXPECT_TRUE(TakeWlxBitmap(Block(2, 2, 8, "WLXA")).isNull());
    EXPECT_TRUE(TakeWlxBitmap(Block(2, 2, 8, "WLXB", 24)).isNull());
    EXPECT_TRUE(TakeWlxBitmap(Block(0, 0, 0)).isNull());
    // Four bytes per row cannot hold two pixels of 4 bytes each.
    EXPECT_TRUE(TakeWlxBitmap(Block(2, 2, 4)).isNull()) << "rows shorter than the width";
    EXPECT_TRUE(TakeWlxBitmap(Block(-5, 2, 8)).isNull());
}

// 16 bytes per row is 4 slots, of which 3 are used, so row 1 starts at slot 4 and reads
// 0xFF000004.
TEST(WlxBitmap, PixelsAreCopiedRowByRowHonouringPadding) {
    // 3 by 2 with rows padded to 16 bytes; pixel values count up through the block.
    const QImage image = TakeWlxBitmap(Block(3, 2, 16));
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(image.pixel(2, 0), 0xFF000002u);
    EXPECT_EQ(image.pixel(0, 1), 0xFF000004u) << "the second row starts after the padding";
}

// With 40000 bytes per row there is no padding, so pixel (9999, 9999) is slot 10000*10000-1; this
// checks that a 400 MB block is copied whole.
TEST(WlxBitmap, HugePictureIsTakenWhole) {
    const QImage image = TakeWlxBitmap(Block(10000, 10000, 40000));
    ASSERT_EQ(image.size(), QSize(10000, 10000));
    EXPECT_EQ(image.pixel(9999, 9999), 0xFF000000u | (10000u * 10000u - 1u));
}

} // namespace

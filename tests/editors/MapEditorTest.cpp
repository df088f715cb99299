// The map editor's rules: painting, the pointer's cell, open and save by name, refused names.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempHome.h"
#include "editors/MapEditor.h"
#include "editors/MapName.h"
#include "game/LevelFile.h"

using namespace tavimo::editors;
using namespace tavimo::game;
using namespace tavimo::platform;

namespace {

namespace fs = std::filesystem;

// Tests the map editor without its window: pointer positions go in, and the cells, the pointer
// text and the results of opening and saving are checked. A move remembers its cell and, while
// painting is on, writes the chosen pen code there. Opening and saving take a plain name inside
// BBK and return a result with a success flag and, on failure, the message and title to show. The
// fixture calls load before each test, so a test begins with an empty map and the wall pen.
struct MapFixture : ::testing::Test {
  TempHome home;
  MapEditor editor{home.folder()};

  void SetUp() override {
    fs::create_directories(home.path("BBK"));
    editor.load();
  }
  // Rows and columns count from 0 here, unlike in the pointer text. Row 1, column 1 becomes x = 42
  // and y = 50, off the cell's middle on purpose or not, but well inside it.
  void moveTo(int row, int col) { ASSERT_TRUE(editor.pointerMoved(30.0 * col + 12, 30.0 * row + 20)); }
  int32_t at(int row, int col) const { return editor.MapCells[size_t(16 * row + col)]; }
};

TEST_F(MapFixture, LoadStartsEmptyWithTheWallPenAndKeepsPainting) {
  // All three pieces of state are changed first, so the test shows which of them load resets: the
  // cells and the pen, but not the painting switch.
  editor.togglePaint();
  editor.MapCells.fill(3);
  editor.choose(6);
  editor.load();
  EXPECT_EQ(editor.MapCells, LevelCells{});
  EXPECT_EQ(editor.PenCode, 1);
  EXPECT_EQ(editor.PaintOn, num::True);
}

TEST_F(MapFixture, PaintsEveryCellPassedOnlyWhilePaintingIsOn) {
  // Picture 4 selects the stored code 3; the pen holds the code, not the picture number.
  editor.choose(4);  // box
  moveTo(0, 0);
  EXPECT_EQ(at(0, 0), 0);
  editor.togglePaint();
  moveTo(0, 0);
  moveTo(0, 1);
  moveTo(1, 1);
  EXPECT_EQ(at(0, 0), 3);
  EXPECT_EQ(at(0, 1), 3);
  EXPECT_EQ(at(1, 1), 3);
  editor.choose(6);  // the man, as often as painted
  // The first man is kept when a second is painted, so a map may hold several.
  moveTo(5, 5);
  moveTo(5, 6);
  EXPECT_EQ(at(5, 5), 57);
  EXPECT_EQ(at(5, 6), 57);
  editor.togglePaint();
  moveTo(9, 9);
  EXPECT_EQ(at(9, 9), 0);
}

TEST_F(MapFixture, PointerTextNamesColumnThenRow) {
  ASSERT_TRUE(editor.pointerMoved(0, 0));
  EXPECT_EQ(editor.pointerText(), "1，1");
  ASSERT_TRUE(editor.pointerMoved(479, 419));
  EXPECT_EQ(editor.pointerText(), "16，14");
  // 95 / 30 gives 3 and 31 / 30 gives 1, both counted from 0, which reads as column 4 and row 2.
  ASSERT_TRUE(editor.pointerMoved(95, 31));
  EXPECT_EQ(editor.pointerText(), "4，2");
}

TEST_F(MapFixture, PointsBesideTheCellsChangeNothing) {
  editor.togglePaint();
  moveTo(2, 3);
  const LevelCells before = editor.MapCells;
  // 479.5 already counts as outside, because it rounds up to 480.
  for (auto [x, y] : std::vector<std::pair<double, double>>{
           {480, 10}, {479.5, 10}, {10, 420}, {-1, 10}, {10, -40}, {900, 900}})
    EXPECT_FALSE(editor.pointerMoved(x, y));
  EXPECT_EQ(editor.MapCells, before);
  // The text keeps the last cell that was hit: row 2, column 3 from 0 is shown as column 4, row 3.
  EXPECT_EQ(editor.pointerText(), "4，3");
}

TEST_F(MapFixture, ClearKeepsPenAndPainting) {
  editor.choose(2);
  editor.togglePaint();
  moveTo(3, 3);
  editor.clear();
  EXPECT_EQ(editor.MapCells, LevelCells{});
  EXPECT_EQ(editor.PenCode, 4);
  EXPECT_EQ(editor.PaintOn, num::True);
}

TEST_F(MapFixture, SaveAndOpenRoundTrip) {
  // The values run from -100000 to 223 * 7919 - 100000 = 1665937. Negative and large numbers show
  // that all four bytes of a cell are kept and that codes the game does not know are not changed.
  for (size_t k = 0; k < 224; ++k) editor.MapCells[k] = int32_t(k * 7919 - 100000);
  const LevelCells drawn = editor.MapCells;
  ASSERT_TRUE(editor.save("MyMap.bbk").done);
  EXPECT_EQ(fs::file_size(home.path("BBK/MyMap.bbk")), 896u);

  // A second editor is used so that the cells compared can only come from the file.
  MapEditor other(home.folder());
  other.load();
  const MapEditor::FileResult r = other.open("MYMAP.BBK");  // letter case does not matter
  EXPECT_TRUE(r.done);
  EXPECT_TRUE(r.message.empty());
  EXPECT_EQ(other.MapCells, drawn);
}

TEST_F(MapFixture, SavedAsBox101ItIsTheGamesLevel101) {
  editor.MapCells[0] = 1;
  // Index 17 is 16 + 1, the second row and second column.
  editor.MapCells[17] = 57;
  ASSERT_TRUE(editor.save("BOX101.BBK").done);
  const LevelRead read = readLevelFile(home.folder().file(levelFileName(101)));
  ASSERT_EQ(read.status, LevelReadStatus::Ok);
  EXPECT_EQ(read.cells, editor.MapCells);
}

TEST_F(MapFixture, OpeningAMissingNameKeepsTheMap) {
  editor.MapCells[5] = 4;
  const LevelCells before = editor.MapCells;
  const MapEditor::FileResult r = editor.open("NOPE.BBK");
  EXPECT_FALSE(r.done);
  EXPECT_EQ(r.message, "找不到 [NOPE.BBK] 档案");
  EXPECT_EQ(r.title, "档案错误");
  // A missing file gives a message without the warning mark, unlike a refused name.
  EXPECT_FALSE(r.warning);
  EXPECT_EQ(editor.MapCells, before);
  // A folder of the given name counts as not found, just like a missing file.
  fs::create_directories(home.path("BBK/adir"));
  EXPECT_EQ(editor.open("adir").message, "找不到 [adir] 档案");
}

TEST_F(MapFixture, AnEmptyNameDoesNothing) {
  editor.MapCells[5] = 4;
  const MapEditor::FileResult opened = editor.open("");
  const MapEditor::FileResult saved = editor.save("");
  // An empty name is neither a success nor an error: no message comes back, so there is nothing to
  // show, and the map stays.
  EXPECT_FALSE(opened.done || saved.done);
  EXPECT_TRUE(opened.message.empty() && saved.message.empty());
  EXPECT_EQ(editor.MapCells[5], 4);
  EXPECT_TRUE(fs::is_empty(home.path("BBK")));
}

TEST_F(MapFixture, AShortFileOpensWithTheRestEmpty) {
  // Two whole cells and half of a third.
  home.writeFile("BBK/short.bbk", std::string("\x01\x00\x00\x00\x39\x00\x00\x00\x03\x00", 10));
  // Filled beforehand so that cells the short file does not reach would show if they were left
  // over. The half cell at the end is dropped and read as 0.
  editor.MapCells.fill(2);
  ASSERT_TRUE(editor.open("short.bbk").done);
  LevelCells expected{};
  expected[0] = 1;
  expected[1] = 57;
  EXPECT_EQ(editor.MapCells, expected);
  home.writeFile("BBK/empty.bbk", "");
  ASSERT_TRUE(editor.open("empty.bbk").done);
  EXPECT_EQ(editor.MapCells, LevelCells{});
}

TEST_F(MapFixture, SavingOverALongerFileKeepsItsBytesPastTheMap) {
  // Saving overwrites the first 896 bytes in place and does not cut the file, so the length stays
  // 896 + 4 = 900.
  home.writeFile("BBK/long.bbk", std::string(896, 'x') + "TAIL");
  editor.MapCells.fill(2);
  ASSERT_TRUE(editor.save("long.bbk").done);
  const std::string bytes = home.readFile("BBK/long.bbk");
  ASSERT_EQ(bytes.size(), 900u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
  EXPECT_EQ(bytes.substr(896), "TAIL");
}

TEST_F(MapFixture, ASaveThatCannotBeWrittenSaysSo) {
  // With no BBK folder anywhere the save fails and does not create one.
  fs::remove_all(home.path("BBK"));
  const MapEditor::FileResult r = editor.save("BOX1.BBK");
  EXPECT_FALSE(r.done);
  EXPECT_TRUE(r.warning);
  EXPECT_EQ(r.message.rfind("地图无法保存到 [BOX1.BBK] 档案。", 0), 0u) << r.message;
  EXPECT_FALSE(fs::exists(home.path("BBK")));
}

class RefusedNames : public MapFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedNames, AreRefusedForOpenAndSaveWithAMessage) {
  const std::string name = GetParam();
  EXPECT_FALSE(mapNameProblem(name).empty());
  // A complete map is placed one level above BBK. If "../outside.bbk" were followed, opening would
  // succeed and change the cells, and saving would change this file.
  home.writeFile("outside.bbk", std::string(896, '\x01'));
  editor.MapCells[3] = 4;
  // Both calls have finished before the first check runs, because the list is built before the
  // loop starts.
  for (const MapEditor::FileResult& r : {editor.open(name), editor.save(name)}) {
    EXPECT_FALSE(r.done);
    EXPECT_EQ(r.title, "地图名称错误");
    EXPECT_TRUE(r.warning);
    EXPECT_NE(r.message.find("BBK"), std::string::npos) << r.message;
  }
  EXPECT_EQ(editor.MapCells[3], 4);
  EXPECT_EQ(home.readFile("outside.bbk"), std::string(896, '\x01'));  // never reached
  EXPECT_TRUE(fs::is_empty(home.path("BBK")));
}

// Covers steps to a parent folder, both kinds of slash, an absolute path, a drive prefix,
// wildcards and other reserved characters, blanks alone and a control character.
INSTANTIATE_TEST_SUITE_P(, RefusedNames, ::testing::Values(
    "../outside.bbk", "..", ".", "sub/box1.bbk", "sub\\box1.bbk", "/etc/passwd",
    "C:box1.bbk", "*.bbk", "box?.bbk", "a\"b", "a<b", "a>b", "a|b", "   ", "tab\tname"));

TEST_F(MapFixture, NamesSaveUpToTheLengthTheFolderHolds) {
  editor.MapCells[5] = 3;
  // The length includes the four characters of ".bbk", so 255 is the longest name accepted and the
  // 252 + 4 = 256 below is refused.
  for (size_t length : {248u, 249u, 255u}) {
    const std::string name = std::string(length - 4, 'm') + ".bbk";
    ASSERT_TRUE(editor.save(name).done) << length;
    EXPECT_EQ(home.readFile("BBK/" + name).size(), 896u);
  }
  const std::string tooLong = std::string(252, 'm') + ".bbk";
  const MapEditor::FileResult r = editor.save(tooLong);
  EXPECT_FALSE(r.done);
  EXPECT_EQ(r.title, "地图名称错误");
  EXPECT_EQ(r.message.rfind("地图名称太长了", 0), 0u) << r.message;
  // Counts the entries in the folder: the three saved maps and nothing else, so no helper file is
  // left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(home.path("BBK")), fs::directory_iterator()), 3);
}

TEST(MapNames, PlainNamesAreAccepted) {
  // Two dots inside a longer name and a leading dot are fine; it is the names "." and ".." as a
  // whole that are refused.
  for (const char* name : {"BOX1.BBK", "box101.bbk", "my map", "地图一.bbk", "a..b", ".hidden"})
    EXPECT_EQ(mapNameProblem(name), "") << name;
}

TEST(MapEditorLayers, OpensTheShippedMapAndSavesItIntoTheChildsFolder) {
  TempHome shipped, child;
  LevelCells walls{};
  walls.fill(1);
  fs::create_directories(shipped.path("BBK"));
  ASSERT_TRUE(writeLevelFile(shipped.path("BBK/BOX7.bbk"), walls));
  const std::string before = shipped.readFile("BBK/BOX7.bbk");
  // Two layers: a file missing from the first folder is read from the second, while saving goes to
  // the first.
  const ProgramFolder folder(child.path(), shipped.path());
  MapEditor editor(folder);
  editor.load();
  // The child's folder is still empty, so this map can only come from the shipped one.
  ASSERT_TRUE(editor.open("box7.bbk").done);
  EXPECT_EQ(editor.MapCells, walls);
  editor.MapCells[0] = 2;
  ASSERT_TRUE(editor.save("box7.bbk").done);
  EXPECT_EQ(shipped.readFile("BBK/BOX7.bbk"), before);
  // The same lookup that found the shipped map now finds the child's copy, as the first folder
  // takes precedence.
  EXPECT_EQ(readLevelFile(folder.file("BBK/BOX7.bbk")).cells[0], 2);
  // Nothing in the test made this folder, so the save did.
  EXPECT_TRUE(fs::exists(child.path("BBK")));
}

}  // namespace

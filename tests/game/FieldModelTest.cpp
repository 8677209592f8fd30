#include "game/FieldModel.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "game/Session.h"

namespace kalv {
namespace {

// What the player sees, worked out from nothing but the session as it stands.
int TileFromScratch(const GameSession& session, Cell cell) {
  const GameState& state = session.State();
  const std::int32_t code = state.CellCode[cell.X][cell.Y];
  const bool open = state.CellOpen[cell.X][cell.Y] != 0;
  if (state.GameOver) return FinalViewTile(code, open, state.GameMode);
  if (session.Paused()) return TileHidden;
  return PlayViewTile(code, open, state.GameMode);
}

using Tiles = std::array<std::array<int, LargestSide>, LargestSide>;

Tiles AllFromScratch(const GameSession& session) {
  Tiles tiles{};
  for (auto& column : tiles) column.fill(TileHidden);
  for (std::int32_t x = 0; x < session.State().BoardSide; ++x) {
    for (std::int32_t y = 0; y < session.State().BoardSide; ++y) tiles[x][y] = TileFromScratch(session, {x, y});
  }
  return tiles;
}

std::optional<Cell> PressedFromScratch(const GameSession& session) {
  const std::optional<Cell> pressed = session.PressedCell();
  const GameState& state = session.State();
  if (!pressed || state.GameOver || session.Paused() || !IsOnBoard(state, pressed->X, pressed->Y)) return std::nullopt;
  if (state.CellOpen[pressed->X][pressed->Y] != 0) return std::nullopt;
  return pressed;
}

// One command of a random player, mouse, keys, menu, face and timer alike.
class RandomPlayer {
 public:
  // A careful player mostly marks mines, and so wins now and then.
  RandomPlayer(std::uint32_t seed, bool careful) : random_(seed), careful_(careful) {}

  SessionAnswer Next(GameSession& session) {
    const std::int32_t side = session.State().BoardSide;
    if (careful_ && Below(8) != 0) return MarkAMine(session);
    switch (Below(16)) {
      case 0:
      case 1: return session.Press(Button(), Somewhere(side));
      case 2: return session.Move(MaybeOnBoard(side));
      case 3:
      case 4: return session.Release(MaybeOnBoard(side));
      case 5: return session.MoveCursor(static_cast<CursorMove>(Below(8)));
      case 6: return session.ActOnCursor(Below(2) == 0 ? CursorAction::Uncover : CursorAction::Mark);
      case 7: return session.Pause();
      case 8: return session.FacePress();
      case 9: return Below(4) == 0 ? session.FaceRelease(Settings(), Second()) : session.ClockTick();
      case 10: return Below(4) == 0 ? session.NewGame(Settings(), Second()) : session.StartTick(Settings(), Second());
      case 11: session.HideCursor(); return session.Move(std::nullopt);
      default: return MarkAMine(session);
    }
  }

 private:
  std::int32_t Below(std::int32_t n) { return std::uniform_int_distribution<std::int32_t>(0, n - 1)(random_); }
  MouseButton Button() {
    const std::int32_t b = Below(5);
    return b < 2 ? MouseButton::Left : b < 4 ? MouseButton::Right : MouseButton::Other;
  }
  // Now and then off the board, where a held button may take the pointer.
  Cell Somewhere(std::int32_t side) { return {Below(side + 2) - 1, Below(side + 2) - 1}; }
  std::optional<Cell> MaybeOnBoard(std::int32_t side) {
    if (Below(10) == 0) return std::nullopt;
    return Cell{Below(side), Below(side)};
  }
  GameSettings Settings() { return {Below(3), Below(3), Below(2) == 0}; }
  std::uint32_t Second() { return static_cast<std::uint32_t>(Below(1 << 20)); }
  // A right click on the first mine not marked right, so that games are won as well as lost.
  SessionAnswer MarkAMine(GameSession& session) {
    const GameState& state = session.State();
    for (std::int32_t x = 0; x < state.BoardSide; ++x) {
      for (std::int32_t y = 0; y < state.BoardSide; ++y) {
        const std::int32_t code = state.CellCode[x][y];
        if (state.CellOpen[x][y] == 0 && (IsMineCode(code) || IsSpecialMineCode(code)) && code != CodeFlaggedMine &&
            code != CodeDoubleFlaggedSpecial) {
          session.Press(MouseButton::Right, {x, y});
          return session.Release(Cell{x, y});
        }
      }
    }
    return session.ClockTick();
  }

  std::mt19937 random_;
  bool careful_;
};

// After every command the model must show what a recomputation from the session shows, and
// its change numbers must name exactly the cells whose tile changed.
TEST(FieldModelOracle, ChangesMatchAWholeRecomputationOverRandomPlay) {
  std::set<std::string> reached;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    RandomPlayer player(seed, seed % 4 == 0);
    GameSession session;
    FieldModel shown;
    const GameSettings first{static_cast<std::int32_t>(seed % 3), static_cast<std::int32_t>(seed / 3 % 3), false};
    shown.Follow(session, session.LayBoard(first, seed));
    Tiles before = AllFromScratch(session);
    std::int32_t sideBefore = session.State().BoardSide;
    std::optional<Cell> pressedBefore = PressedFromScratch(session);
    for (int step = 0; step < 400; ++step) {
      const ChangeNumber since = shown.Latest();
      const SessionAnswer answer = player.Next(session);
      shown.Follow(session, answer);
      SCOPED_TRACE(testing::Message() << "step " << step);

      const GameState& state = session.State();
      const Tiles now = AllFromScratch(session);
      ASSERT_EQ(shown.Side(), state.BoardSide);
      if (state.BoardSide != sideBefore) {
        EXPECT_GT(shown.LayoutChanged(), since) << "a new side is a new layout";
        reached.insert("new side");
      } else {
        EXPECT_LE(shown.LayoutChanged(), since);
        std::set<std::pair<int, int>> changed;
        for (const Cell cell : shown.CellsChangedSince(since)) changed.insert({cell.X, cell.Y});
        std::set<std::pair<int, int>> expected;
        for (std::int32_t x = 0; x < state.BoardSide; ++x) {
          for (std::int32_t y = 0; y < state.BoardSide; ++y) {
            if (now[x][y] != before[x][y]) expected.insert({x, y});
          }
        }
        ASSERT_EQ(changed, expected);
        if (!expected.empty()) reached.insert("cells changed");
      }
      for (std::int32_t x = 0; x < state.BoardSide; ++x) {
        for (std::int32_t y = 0; y < state.BoardSide; ++y) ASSERT_EQ(shown.Tile({x, y}), now[x][y]) << x << "," << y;
      }

      const std::optional<Cell> pressed = PressedFromScratch(session);
      ASSERT_EQ(shown.Pressed().has_value(), pressed.has_value());
      if (pressed) {
        EXPECT_EQ(shown.Pressed()->X, pressed->X);
        EXPECT_EQ(shown.Pressed()->Y, pressed->Y);
        EXPECT_EQ(shown.PaintedTile(*pressed),
                  PressedTile(state.CellCode[pressed->X][pressed->Y], state.GameMode));
        reached.insert("pressed");
      }
      const bool pressedMoved = pressed.has_value() != pressedBefore.has_value() ||
                                (pressed && (pressed->X != pressedBefore->X || pressed->Y != pressedBefore->Y));
      if (pressedMoved) {
        EXPECT_GT(shown.PressedChanged(), since);
      }

      ASSERT_EQ(shown.Cursor().has_value(), session.CursorShown());
      if (session.CursorShown()) {
        EXPECT_EQ(shown.Cursor()->X, session.CursorCell().X);
        EXPECT_EQ(shown.Cursor()->Y, session.CursorCell().Y);
      }
      if (state.GameOver) reached.insert(state.GameWon ? "won" : "lost");
      if (session.Paused()) reached.insert("paused");
      reached.insert("mode " + std::to_string(state.GameMode));

      before = now;
      sideBefore = state.BoardSide;
      pressedBefore = pressed;
    }
  }
  // The random play went everywhere that matters.
  for (const char* place :
       {"new side", "cells changed", "pressed", "won", "lost", "paused", "mode 0", "mode 1", "mode 2"}) {
    EXPECT_EQ(reached.count(place), 1U) << place;
  }
}

// The bar follows the answers; a painting of the whole window shows the session's numbers
// and the end face.
TEST(FieldModelBar, FaceAndCountersFollowTheAnswersAndTheWholeWindow) {
  GameSession session;
  FieldModel shown;
  shown.Follow(session, session.LayBoard({ModeClassic, 0, false}, 7));
  shown.Refresh(session);
  EXPECT_EQ(session.State().ClockValue, -1);
  EXPECT_EQ(shown.Clock(), 0) << "the clock waiting for the start tick shows 000";
  EXPECT_EQ(shown.MinesLeft(), 15);

  const ChangeNumber before = shown.Latest();
  shown.Follow(session, session.FacePress());
  EXPECT_EQ(shown.Face(), FacePressed);
  EXPECT_TRUE(shown.FaceButtonDown());
  EXPECT_GT(shown.FaceChanged(), before);

  const ChangeNumber unchanged = shown.MinesChanged();
  shown.Refresh(session);
  EXPECT_EQ(shown.Face(), FaceNormal) << "a whole painting draws the normal face";
  EXPECT_EQ(shown.MinesChanged(), unchanged) << "the same number is no change";

  shown.Follow(session, session.Pause());
  EXPECT_EQ(shown.Shows(), FieldShows::Paused);
  shown.SetPauseText("Pause");
  EXPECT_EQ(shown.PauseText(), "Pause");
  const ChangeNumber text = shown.PauseTextChanged();
  shown.SetPauseText("Pause");
  EXPECT_EQ(shown.PauseTextChanged(), text);
}

}  // namespace
}  // namespace kalv

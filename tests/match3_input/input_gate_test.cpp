// The gate every game type's board input shares: the first 150 frames, an unsettled board, the
// level end, power-ups, popups and the shuffle wave close it.
#include "tests/match3_input/input_fixture.h"

namespace {

using input_test::InputTest;

struct GateCase {
  const char* name;
  int* flag;
  int value;
  bool open;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

struct TypeCase {
  const char* name;
  void (*input)();
};
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

const TypeCase kTypes[] = {{"Chain", Match3_InputChain}, {"Group", Match3_InputGroup}, {"Swap", Match3_InputSwap}};

const GateCase kGates[] = {
    {"Frame150", &gGameFrame, 150, false},  {"Frame151", &gGameFrame, 151, true},
    {"Unsettled", &gSettled, 0, false},     {"LevelEnding", &gLevelEnd, 1, false},
    {"LevelDone", &gLevelEnd, -1, false},   {"PowerupTargeting", &gPuTargeting, 1, false},
    {"PopupOpening", &gRunPopup, 1, false}, {"PopupOpen", &gRunPopup, 16, false},
    {"ShuffleWave", &gShuffleRadius, 16, false},
};

class InputGate : public InputTest, public ::testing::WithParamInterface<std::tuple<TypeCase, GateCase>> {};

TEST_P(InputGate, ClosedGateIgnoresThePointer) {
  const auto& [type, gate] = GetParam();
  board({"B11"});
  *gate.flag = gate.value;
  // A press on the middle item: each type selects something there when open.
  frameOn({1, 0}, true, type.input);
  const int item = itemAt(1, 0);
  EXPECT_EQ(cellHover[itemCell[item]], gate.open ? 9 : 0);
  EXPECT_EQ(itemSelected[item] == 1 || swapA == item, gate.open);
  // A press on the bomb goes off only through an open gate.
  frameOn({0, 0}, false, type.input);
  frameOn({0, 0}, true, type.input);
  EXPECT_EQ(itemSelected[itemAt(0, 0)], gate.open ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, InputGate, ::testing::Combine(::testing::ValuesIn(kTypes), ::testing::ValuesIn(kGates)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST_F(InputTest, RunningSwapClosesSwapInput) {
  board({"11"});
  swapProgress = 6;
  frameOn({0, 0}, true, Match3_InputSwap);
  EXPECT_EQ(swapA, 0);
  EXPECT_EQ(cellHover[cellAt(0, 0)], 0);
}

}  // namespace

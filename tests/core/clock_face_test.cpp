// The clock face drawn by Tscrnsave::DrawClock, seen through the canvas
// operations it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/clock/dial.h"
#include "dial_point.h"
#include "fake_saver_host.h"
#include "core/clock/form.h"
#include "core/draw/tracing_canvas.h"

namespace mirvalo {
namespace {

using testing::DialPoint;

using Lines = std::vector<std::string>;

// A fake host whose surface writes every operation to a log.
class TracedHost : public testing::FakeWindowHost {
 public:
  Canvas& Picture() override { return tracer; }
  std::ostringstream log;
  TracingCanvas tracer{canvas, log};
};

TDateTime At(int h, int m, int s) { return 45274.0 + (h * 3600 + m * 60 + s) / 86400.0; }

class DrawClockTest : public ::testing::Test {
 protected:
  explicit DrawClockTest(Size surface = {800, 600}, int radius = 150) {
    host.SetPictureSize(surface);
    window.set_radius(radius);
  }

  Lines Draw(TColor color, TDateTime time, bool erase) {
    host.log.str("");
    window.DrawClock(color, 2, time, erase);
    Lines lines;
    std::istringstream in(host.log.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TracedHost host;
  testing::FakeEnvironment env;
  SaverShared shared;
  Tscrnsave window{host, env, shared};
};

bool ContainsRun(const Lines& lines, const Lines& run) {
  return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

// Worked positions for radius 150; the centre is the surface's size halved
// with the remainder dropped, so 801 x 601 puts everything in the same place.
class WorkedPositions : public DrawClockTest, public ::testing::WithParamInterface<Size> {
 protected:
  WorkedPositions() : DrawClockTest(GetParam()) {}
};

TEST_P(WorkedPositions, MarksAndTextsLandOnTheirPixels) {
  const Lines draw = Draw(clSilver, At(10, 8, 30), false);
  const Lines erase = Draw(clBlack, At(10, 8, 30), true);
  const std::vector<Lines> inBoth{
      {"moveto 400 143", "lineto 400 120"},  // hour mark 0
      {"moveto 557 300", "lineto 580 300"},  // hour mark 3
      {"moveto 400 458", "lineto 400 480"},  // hour mark 6: the tie goes to 158
      {"text 577 282 3"},
      {"text 382 477 6"},
      {"text 382 87 12"},
      {"text 542 294 15"},
      {"text 394 442 30"},
      {"text 394 146 60"},
  };
  for (const Lines& run : inBoth) {
    EXPECT_TRUE(ContainsRun(draw, run)) << "draw pass lacks " << run.front();
    EXPECT_TRUE(ContainsRun(erase, run)) << "erase pass lacks " << run.front();
  }
  const std::vector<std::pair<Lines, Lines>> minuteMarks{
      {{"aaline #c0c0c0 400 143 400 128"}, {"moveto 400 143", "lineto 400 128"}},
      {{"aaline #c0c0c0 505 183 515 172"}, {"moveto 505 183", "lineto 515 172"}},
      {{"aaline #c0c0c0 557 300 572 300"}, {"moveto 557 300", "lineto 572 300"}},
      {{"aaline #c0c0c0 400 458 400 472"}, {"moveto 400 458", "lineto 400 472"}},
      {{"aaline #c0c0c0 243 300 228 300"}, {"moveto 243 300", "lineto 228 300"}},
  };
  for (const auto& [drawn, erased] : minuteMarks) {
    EXPECT_TRUE(ContainsRun(draw, drawn)) << drawn.front();
    EXPECT_TRUE(ContainsRun(erase, erased)) << erased.front();
  }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, WorkedPositions,
                         ::testing::Values(Size{800, 600}, Size{801, 601}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// Hands and hub: everything from the hour hand to the end of the call, in
// both passes. Only the second hand differs between them.
struct HandCase {
  const char* name;
  TDateTime time;
  const char* hourTip;
  const char* minuteTip;
  const char* secondTip;
  int radius = 150;
};

class HandEnds : public DrawClockTest, public ::testing::WithParamInterface<HandCase> {
 protected:
  HandEnds() : DrawClockTest({800, 600}, GetParam().radius) {}
};

Lines From(const Lines& lines, const std::string& first) {
  const auto at = std::find(lines.begin(), lines.end(), first);
  return Lines(at, lines.end());
}

TEST_P(HandEnds, HandsThenHub) {
  const HandCase& c = GetParam();
  const std::string hour = std::string("lineto ") + c.hourTip;
  const std::string minute = std::string("lineto ") + c.minuteTip;
  const std::string second = c.secondTip;
  EXPECT_EQ(From(Draw(clSilver, c.time, false), "pen #c0c0c0 12"),
            (Lines{"pen #c0c0c0 12", "moveto 400 300", hour, "pen #c0c0c0 6", "moveto 400 300",
                   minute, "pen #c0c0c0 2", "aaline #c0c0c0 400 300 " + second, "pen #c0c0c0 14",
                   "ellipse 392 292 408 308"}));
  EXPECT_EQ(From(Draw(clBlack, c.time, true), "pen #000000 12"),
            (Lines{"pen #000000 12", "moveto 400 300", hour, "pen #000000 6", "moveto 400 300",
                   minute, "pen #000000 2", "moveto 400 300", "lineto " + second,
                   "pen #000000 14", "ellipse 392 292 408 308"}));
}

INSTANTIATE_TEST_SUITE_P(
    Times, HandEnds,
    ::testing::Values(HandCase{"At100830", At(10, 8, 30), "301 233", "517 206", "400 456"},
                      // Hours past noon fold onto the dial: 15 is 3.
                      HandCase{"At154500", At(15, 45, 0), "511 346", "250 300", "400 144"},
                      HandCase{"Midnight", At(0, 0, 0), "400 180", "400 150", "400 144"},
                      HandCase{"Noon", At(12, 0, 0), "400 180", "400 150", "400 144"},
                      // Milliseconds are dropped, not rounded into the second.
                      HandCase{"JustBeforeNextSecond", At(10, 8, 30) + 0.999 / 86400.0,
                               "301 233", "517 206", "400 456"},
                      // The twelve o'clock hour turns the hour hand a whole
                      // turn and a bit, which rounds its tip differently
                      // from the bit alone at some radii.
                      HandCase{"Radius326At1230", At(12, 30, 0), "467 48", "400 626", "400 -39", 326}),
    [](const auto& info) { return std::string(info.param.name); });

std::string Kinds(const Lines& lines) {
  std::string kinds;
  for (const std::string& line : lines) {
    if (!kinds.empty()) kinds += ' ';
    kinds += line.substr(0, line.find(' '));
  }
  return kinds;
}

std::string Repeat(const std::string& what, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += (i ? " " : "") + what;
  return text;
}

// The twelve steps in their order, each pass starting from the state the
// previous pass left (pen 14 wide, small grey font).
TEST_F(DrawClockTest, StepsComeInOrder) {
  Draw(clSilver, At(10, 8, 30), false);
  const std::string texts = "font " + Repeat("text", 12) + " font " + Repeat("text", 12);
  EXPECT_EQ(Kinds(Draw(clBlack, At(10, 8, 30), true)),
            "pen pen " + Repeat("moveto lineto", 60) + " pen " + Repeat("moveto lineto", 12) +
                " " + texts +
                " pen moveto lineto pen moveto lineto pen moveto lineto pen ellipse");
  EXPECT_EQ(Kinds(Draw(clSilver, At(10, 9, 0), false)),
            "pen " + Repeat("aaline", 60) + " pen " + Repeat("moveto lineto", 12) + " " + texts +
                " pen moveto lineto pen moveto lineto pen aaline pen ellipse");
}

// The numerals and minute numbers never take the pass's colour; their sizes
// and their pull back from the dial point follow the monitor's resolution
// together (9 points at 96 DPI are 12 pixels), and shrink with a surface
// below the design size.
TEST_F(DrawClockTest, TextsScaleWithResolutionAndSmallSurfaces) {
  struct Case {
    int dpi;
    Size surface;
    const char* numerals;
    const char* minuteNumbers;
    int numeralShift, minuteNumberShift;
  };
  for (const Case& c : {
           Case{96, {800, 600}, "font Verdana 32 bold #008000", "font Verdana 12 regular #808080", 18, 6},
           Case{120, {1000, 750}, "font Verdana 40 bold #008000", "font Verdana 15 regular #808080", 23, 8},
           Case{100, {834, 625}, "font Verdana 33 bold #008000", "font Verdana 13 regular #808080", 19, 6},
           Case{144, {1200, 900}, "font Verdana 48 bold #008000", "font Verdana 18 regular #808080", 27, 9},
           Case{192, {1600, 1200}, "font Verdana 64 bold #008000", "font Verdana 24 regular #808080", 36, 12},
           Case{96, {505, 283}, "font Verdana 16 bold #008000", "font Verdana 6 regular #808080", 9, 3},
       }) {
    host.dpi = c.dpi;
    host.SetPictureSize(c.surface);
    const Point centre{c.surface.width / 2, c.surface.height / 2};
    const Point one = DialPoint(centre, 150, 30, 1.3L);
    const Point five = DialPoint(centre, 150, 30, 0.99L);
    const std::string numeral = "text " + std::to_string(one.x - c.numeralShift) + " " +
                                std::to_string(one.y - c.numeralShift) + " 1";
    const std::string minuteNumber = "text " + std::to_string(five.x - c.minuteNumberShift) + " " +
                                     std::to_string(five.y - c.minuteNumberShift) + " 5";
    for (const bool erase : {true, false}) {
      const Lines lines = Draw(erase ? clBlack : clSilver, At(10, 8, 30), erase);
      EXPECT_TRUE(ContainsRun(lines, {c.numerals, numeral})) << c.dpi << " dpi";
      EXPECT_TRUE(ContainsRun(lines, {c.minuteNumbers, minuteNumber})) << c.dpi << " dpi";
    }
  }
}

// The hub is green while the counter is below holdUntil, in the erase pass
// too; from equality on it takes the pass's colour.
TEST_F(DrawClockTest, HubIsGreenOnlyWhileCounterIsBelowHoldUntil) {
  struct Case {
    Tick counter;
    Tick holdUntil;
    bool highlighted;
  };
  for (const Case& c : {Case{999, 1000, true}, Case{1000, 1000, false}, Case{1001, 1000, false},
                        Case{5'000'000'000, 5'000'120'000, true}, Case{5, 0, false}}) {
    env.counter = c.counter;
    shared.holdUntil = c.holdUntil;
    for (const TColor color : {clBlack, clSilver}) {
      host.canvas.ellipsePenColors.clear();
      Draw(color, At(10, 8, 30), color == clBlack);
      ASSERT_EQ(host.canvas.ellipsePenColors.size(), 1u);
      EXPECT_EQ(host.canvas.ellipsePenColors[0], c.highlighted ? clGreen : color)
          << "counter " << c.counter << ", holdUntil " << c.holdUntil << ", colour " << color;
    }
  }
}

// A dial shrunk to nothing still passes every mark and hand on unchanged;
// the anti-aliased line ignores the ones of zero length.
class TinyDial : public DrawClockTest {
 protected:
  TinyDial() : DrawClockTest({40, 20}, 0) {}
};

TEST_F(TinyDial, PassesZeroLengthLinesOnUnchanged) {
  const Lines lines = Draw(clSilver, At(10, 8, 30), false);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "aaline #c0c0c0 20 10 20 10"), 61);
}

}  // namespace
}  // namespace mirvalo

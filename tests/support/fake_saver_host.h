#pragma once
// The test doubles of a saver window's host and environment, one of each
// for every test: a canvas that keeps pixels, counts drawing calls and
// keeps the hands of each face drawn, a window over it or over a
// platform's canvas, a clock and a tick counter the test winds by hand.
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/draw/picture_canvas.h"
#include "core/window/saver_shell.h"
#include "core/present/tile_damage.h"
#include "core/window/window_model.h"

namespace mirvalo::testing {

// A pen line or an anti-aliased line as it was drawn: its ends, its pen's
// width (0 for an anti-aliased line) and its colour.
struct DrawnLine {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width = 0;
  TColor color = 0;
  bool operator==(const DrawnLine&) const = default;
};

// The hands of a clock face as the user sees them: the three lines drawn
// last before its hub, the hour, minute and second hands.
struct Hands {
  DrawnLine hour, minute, second;
  bool operator==(const Hands&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const DrawnLine& l) {
  return out << "(" << l.x0 << "," << l.y0 << ")-(" << l.x1 << "," << l.y1 << ") width " << l.width << " #"
             << std::hex << l.color << std::dec;
}
inline std::ostream& operator<<(std::ostream& out, const Hands& h) {
  return out << "hour " << h.hour << ", minute " << h.minute << ", second " << h.second;
}

// Counts drawing calls and keeps the hands of every face drawn; as a
// window's picture it holds nothing back and marks no tiles, so that the
// change finder finds nothing changed.
class FakeCanvas : public PictureCanvas {
 public:
  void Resize(int w, int h) override {
    width_ = w;
    height_ = h;
    pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0x123456);
  }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  TColor ReadPixel(int x, int y) override {
    return Inside(x, y) ? pixels_[Index(x, y)] : kOutsidePixel;
  }
  void WritePixel(int x, int y, TColor c) override {
    if (Inside(x, y)) pixels_[Index(x, y)] = c & 0xFFFFFF;
  }
  void SetPenColor(TColor c) override { penColor = c; }
  void SetPenWidth(int w) override { penWidth = w; }
  void SetBrushColor(TColor c) override { brushColor = c; }
  void SetFont(const FontSpec& f) override { font_ = f; }
  const FontSpec& Font() const override { return font_; }
  void FillRect(int x1, int y1, int x2, int y2) override {
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) WritePixel(x, y, brushColor);
    ++fills;
  }
  void MoveTo(int x, int y) override {
    penX_ = x;
    penY_ = y;
  }
  void LineTo(int x, int y) override {
    ++lines;
    Drew({static_cast<double>(penX_), static_cast<double>(penY_), static_cast<double>(x), static_cast<double>(y),
          penWidth, penColor});
    MoveTo(x, y);
  }
  void TextOut(int, int, std::string_view) override { ++texts; }
  void Ellipse(int, int, int, int) override {
    ellipsePenColors.push_back(penColor);
    faces.push_back({recent_[0], recent_[1], recent_[2]});
  }
  void AntiAliasedLine(TColor color, double x0, double y0, double x1, double y1) override {
    ++aaLines;
    Drew({x0, y0, x1, y1, 0, color});
  }
  TileDamage& Damage() override { return damage_; }
  void MarkHeld() override {}
  void DrawHeld(const TileMask&) override {}
  void DropHeld() override {}
  PixelView Pixels() override { return {}; }

  TColor penColor = 0;
  int penWidth = 0;
  TColor brushColor = 0xFFFFFF;
  int fills = 0, lines = 0, texts = 0, aaLines = 0;
  std::vector<TColor> ellipsePenColors;  // one entry per hub drawn
  std::vector<Hands> faces;              // one entry per hub drawn

 private:
  // The last three lines drawn, the latest last.
  void Drew(const DrawnLine& line) {
    recent_[0] = recent_[1];
    recent_[1] = recent_[2];
    recent_[2] = line;
  }

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_ = 0, height_ = 0;
  int penX_ = 0, penY_ = 0;
  DrawnLine recent_[3];
  std::vector<TColor> pixels_;
  FontSpec font_;
  TileDamage damage_;
};

// What a window (a form's components, or a shell window: both ask the
// same of it for these) was asked to do, kept for the test, over any
// canvas: the test's counting canvas, or a platform's to look at its pixels.
template <class Interface, class CanvasT>
class FakeWindow : public Interface {
 public:
  template <class... CanvasArgs>
  explicit FakeWindow(CanvasArgs&&... canvasArgs) : canvas(std::forward<CanvasArgs>(canvasArgs)...) {}

  Size ClientSize() const override { return client; }
  int PixelsPerInch() const override { return dpi; }
  void SetPanelText(const std::string& t) override { panelText = t; }
  void BringToFront() override { ++broughtToFront; }
  bool OpenAddress(std::string_view a, std::string& reason) override {
    opened.emplace_back(a);
    if (!openSucceeds) reason = openFailure;
    return openSucceeds;
  }

  Size client{744, 560};
  Size imageSize{};
  int dpi = 96;
  CanvasT canvas;
  std::string panelText = "datepan";
  int broughtToFront = 0;
  std::vector<std::string> opened;
  bool openSucceeds = true;
  std::string openFailure;

 protected:
  void ResizeImage(Size s) {
    imageSize = s;
    canvas.Resize(s.width, s.height);
  }
};

// A saver window's components, as the form sees them.
template <class CanvasT>
class FakeHost : public FakeWindow<FormComponents, CanvasT> {
 public:
  using FakeWindow<FormComponents, CanvasT>::FakeWindow;

  void SetPictureSize(Size s) override { this->ResizeImage(s); }
  Canvas& Picture() override { return this->canvas; }
  void SetImagePointer(PointerShape s) override { imagePointer = s; }
  void SetWindowPointer(PointerShape s) override { windowPointer = s; }

  PointerShape imagePointer = PointerShape::Arrow;  // "default": not set yet
  PointerShape windowPointer = PointerShape::Cross;
};

using FakeWindowHost = FakeHost<FakeCanvas>;

// A shell window as the window model sees it: what it was asked to show,
// and every error reported through it.
class FakeShell : public FakeWindow<ShellWindow, FakeCanvas> {
 public:
  PictureCanvas& Picture() override { return canvas; }
  void SetPictureSize(Size s) override {
    if (failImageAllocation)
      throw std::runtime_error("cannot make a " + std::to_string(s.width) + "x" +
                               std::to_string(s.height) + " image");
    ResizeImage(s);
  }
  void Present(const std::vector<Rect>&) override { ++presentations; }
  bool OutOfSight() const override { return outOfSight; }
  Size LinkTextSize() const override { return linkText; }
  void ShowPointer(PointerShape s) override { pointerShown.push_back(s); }
  void ShowHint(std::string_view text, int x, int y) override {
    hint = std::string(text);
    hintAt = {x, y};
  }
  void HideHint() override { hint.reset(); }
  void ReportError(std::string_view message) noexcept override { errors.emplace_back(message); }

  PointerShape Pointer() const { return pointerShown.empty() ? PointerShape::Cross : pointerShown.back(); }

  int presentations = 0;
  bool failImageAllocation = false;
  bool outOfSight = false;
  Size linkText{92, 16};
  std::vector<PointerShape> pointerShown;  // each request, in order
  std::optional<std::string> hint;
  Size hintAt;
  std::vector<std::string> errors;
};

// The clock and the tick counter stand still until the test moves them.
class FakeEnvironment : public ShellServices {
 public:
  Tick TickCount() const override { return counter; }
  TDateTime Now() const override { return now; }
  const LocaleNames& Locale() const override { return names; }
  bool DisplayAsleep() const override { return asleep; }
  void Terminate() override { ++terminations; }

  // Both clocks on by `ms` milliseconds.
  void Advance(Tick ms) {
    counter += ms;
    now += static_cast<double>(ms) / 86'400'000.0;
  }

  Tick counter = 1'000'000;
  TDateTime now = 45274.5;  // 14 December 2023, 12:00:00
  EnglishLocaleNames names;
  bool asleep = false;
  int terminations = 0;
};

// The hands that a window whose image has this size draws for `time` on a
// tick (in silver), or with `erased` those it lays over them at the next
// (in black, the erase pass).
inline Hands HandsAt(TDateTime time, Size image, bool erased = false) {
  FakeWindowHost host;
  host.client = image;
  FakeEnvironment env;
  SaverShared shared;
  Tscrnsave window(host, env, shared);
  window.FormCreate();
  window.FormResize();
  window.DrawClock(erased ? clBlack : clSilver, timing::kWidthUnit, time, erased);
  return host.canvas.faces.back();
}

}  // namespace mirvalo::testing

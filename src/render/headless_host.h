#pragma once
// A saver window with no window system: its clock image is a Cairo image
// surface, the other components go nowhere, and time stands still at a
// given moment. mirvalo-render and the benchmarks drive Tscrnsave with it.
#include <optional>
#include <ostream>

#include "cairo/cairo_canvas.h"
#include "core/window/saver_shell.h"
#include "core/clock/form.h"
#include "core/draw/tracing_canvas.h"

namespace mirvalo {

class HeadlessHost final : public FormComponents {
 public:
  // With `ops`, every drawing operation is also written there, one per line.
  explicit HeadlessHost(Size client, int dpi = 96, std::ostream* ops = nullptr)
      : client_(client), dpi_(dpi) {
    if (ops) tracer_.emplace(image_, *ops);
  }
  Size ClientSize() const override { return client_; }
  void SetPictureSize(Size size) override { image_.Resize(size.width, size.height); }
  Canvas& Picture() override { return tracer_ ? static_cast<Canvas&>(*tracer_) : image_; }
  int PixelsPerInch() const override { return dpi_; }
  void SetImagePointer(PointerShape) override {}
  void SetWindowPointer(PointerShape) override {}
  void SetPanelText(const std::string&) override {}
  void BringToFront() override {}
  bool OpenAddress(std::string_view, std::string&) override { return true; }

  CairoCanvas& CairoPicture() { return image_; }

 private:
  Size client_;
  int dpi_;
  CairoCanvas image_{0, 0};
  std::optional<TracingCanvas> tracer_;
};

class FixedEnvironment final : public ShellServices {
 public:
  FixedEnvironment(Tick counter, TDateTime now) : counter(counter), now(now) {}
  Tick TickCount() const override { return counter; }
  TDateTime Now() const override { return now; }
  const LocaleNames& Locale() const override { return names_; }
  void Terminate() override {}

  Tick counter;
  TDateTime now;

 private:
  EnglishLocaleNames names_;
};

}  // namespace mirvalo

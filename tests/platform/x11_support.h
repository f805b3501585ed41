// The X11 tests' pieces: a display of their own (Xvfb on a free display
// number), the probe program on it, the X tools that drive it from outside
// (xdotool, xclip, xwd) and pictures read back from the server.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/Types.h"

// Runs a program found on PATH (false when it cannot be started); Env adds
// or replaces variables. Out gets its standard output when not nullptr;
// In is written to its standard input.
struct TToolResult {
  int ExitCode = -1;
  std::string Out;
};
TToolResult RunTool(const std::vector<std::string>& Args, const std::vector<std::string>& Env,
                    const std::string* In = nullptr, bool CaptureOut = true);
bool OnPath(const std::string& Program);

// An X server on a free display number, for as long as the object lives.
class TXvfb {
 public:
  TXvfb();
  ~TXvfb();
  bool Started() const { return Display >= 0; }
  std::string Name() const { return ":" + std::to_string(Display); }
  std::vector<std::string> Env() const { return {"DISPLAY=" + Name()}; }

 private:
  int Display = -1;
  int Pid = -1;
};

// The probe program (tests/platform/helpers/x11_probe.cpp) on a display,
// with the lines it prints.
class TProbe {
 public:
  TProbe(const TXvfb& Server, const std::string& Name, int X, int Y, const std::string& Snapshot = "");
  // Any program on the display (on the X11 backend), its standard output
  // read as lines as they come; Xid stays 0 (the program says its window).
  TProbe(const TXvfb& Server, const std::vector<std::string>& Args, const std::vector<std::string>& ExtraEnv = {});
  ~TProbe();
  // The first line after the lines already taken that starts with Prefix
  // (after the probe's name); "" when none comes within TimeoutMs. Lines
  // passed over stay readable through Lines.
  std::string Await(const std::string& Prefix, int TimeoutMs = 5000);
  // Every line read so far (without the name), and reading what is there.
  const std::vector<std::string>& Lines() { return All; }
  void Drain(int ForMs);
  // Waits for the program to end; its exit code, -1 after TimeoutMs.
  int Wait(int TimeoutMs);
  unsigned long Xid = 0;

 private:
  bool ReadLine(std::string& Line, int TimeoutMs);
  std::string Name;
  int Pid = -1;
  int OutFd = -1;
  std::string Buffer;
  std::vector<std::string> All;
  size_t Taken = 0;
};

// A picture of an X window (xwd), as 0xRRGGBB pixels.
struct TXPicture {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  uint32_t At(int X, int Y) const { return Pixels[static_cast<size_t>(Y) * Width + X]; }
  bool SaveAsPng(const std::string& Path) const;
};
TXPicture DumpWindow(const TXvfb& Server, const std::string& Window);  // Window: an id or "root"
// A PNG file as the same kind of picture.
TXPicture ReadPng(const std::string& Path);

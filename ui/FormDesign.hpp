// The form's design: its sizes and font, in pixels at 96 pixels per inch.
// Each front end scales them to the screen (Qt by its device-independent
// pixels, Win32 by the window's DPI).
#pragma once

namespace vellumark::design {

// The client area at the first start, before a text sizes the window.
constexpr int kClientWidth = 496;
constexpr int kClientHeight = 473;

// The smallest outer size (frame and caption included) the user can drag the
// window to.
constexpr int kMinimumWidth = 512;
constexpr int kMinimumHeight = 300;

// The bottom panel's height (the memo above the status bar) until the first
// auto-scale sets it.
constexpr int kBottomPanelHeight = 230;

// The status bar's height where the toolkit does not size it itself (Qt);
// the Win32 status bar takes the height of its font.
constexpr int kStatusBarHeight = 19;

// The memo's font: its family, and its character height (the em, without the
// internal leading) in pixels.
constexpr char16_t kFontFamily[] = u"Times New Roman";
constexpr int kFontCharacterHeight = 21;

}  // namespace vellumark::design

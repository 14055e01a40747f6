// The gates of the desktop workarounds (ui/qt/quirks/): what they read of the
// session, and that a desktop's session environment turns on no Wayland
// workaround where Qt does not run on Wayland.
#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>
#include <vector>

#include "quirks/ClientSideDecoration.hpp"
#include "quirks/CompositorSize.hpp"
#include "quirks/DataControlClipboard.hpp"
#include "quirks/DecorationShadow.hpp"
#include "quirks/Detection.hpp"
#include "quirks/LateClipboardText.hpp"
#include "quirks/StaleResizeGuard.hpp"
#include "quirks/StartupPlacement.hpp"
#include "quirks/WaylandOwnerGiveUp.hpp"
#include "quirks/WaylandPictureAsPng.hpp"
#include "quirks/WaylandTeardownHang.hpp"
#include "quirks/X11ClipboardOwner.hpp"

namespace vellumark::testing {
namespace {

// Sets an environment variable for one test and gives the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name_, value);
    }
    ~ScopedVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(QuirkGates, TheDesktopIsOneEntryOfXdgCurrentDesktopInAnyCase) {
    struct Case {
        const char* variable;
        const char* desktop;
        bool named;
    };
    const std::vector<Case> cases = {
        {"KDE", "KDE", true},
        {"kde", "KDE", true},
        {"ubuntu:GNOME", "GNOME", true},
        {"GNOME:GNOME-Flashback", "GNOME", true},
        {"GNOME-Classic", "GNOME", false},
        {"KDEX", "KDE", false},
        {"X-Cinnamon", "GNOME", false},
        {"", "KDE", false},
    };
    for (const Case& c : cases) {
        const ScopedVariable desktop("XDG_CURRENT_DESKTOP", c.variable);
        EXPECT_EQ(onDesktop(c.desktop), c.named) << c.desktop << " in \"" << c.variable << '"';
    }
}

TEST(QuirkGates, NoWaylandOrX11WorkaroundRunsOnAnotherPlatform) {
    ASSERT_TRUE(onQtPlatform("offscreen")) << "the test runs on the offscreen platform";
    // A KDE or GNOME session, and a decoration asked for by name: the
    // Wayland workarounds still look at Qt's platform first.
    const ScopedVariable desktop("XDG_CURRENT_DESKTOP", "KDE:GNOME");
    const ScopedVariable decoration("QT_WAYLAND_DECORATION", "adwaita");
    const std::vector<std::pair<const char*, std::function<bool()>>> gates = {
        {"ClientSideDecoration", &ClientSideDecoration::applies},
        {"ShowAnewToGrow", &ShowAnewToGrow::applies},
        {"DecorationShadow", &DecorationShadow::applies},
        {"DataControlClipboard", &DataControlClipboard::applies},
        {"WaylandOwnerGiveUp", &WaylandOwnerGiveUp::applies},
        {"WaylandPictureAsPng", &WaylandPictureAsPng::applies},
        {"CompositorSize", &CompositorSize::applies},
        {"StaleResizeGuard", &StaleResizeGuard::applies},
        {"StartupPlacement", &StartupPlacement::applies},
        {"WaylandTeardownHang", &WaylandTeardownHang::applies},
        {"X11ClipboardOwner", [] { return X11ClipboardOwner::applies(QClipboard::Clipboard); }},
        {"X11ClipboardOwner (selection)",
         [] { return X11ClipboardOwner::applies(QClipboard::Selection); }},
    };
    for (const auto& [name, applies] : gates) EXPECT_FALSE(applies()) << name;
    EXPECT_EQ(DecorationShadow::of(QMargins(11, 48, 11, 11)), QMargins()) << "no shadow taken off";
    // The offscreen platform keeps the clipboard within the program, and
    // the window tests take a late text there.
    EXPECT_TRUE(LateClipboardText::applies());
}

}  // namespace
}  // namespace vellumark::testing

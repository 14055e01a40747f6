// The gates of the desktop workarounds (ui/qt/quirks/): what they read of the
// session, and that a desktop's session environment turns on no Wayland
// workaround where Qt does not run on Wayland.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QRectF>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "FocusFrame.hpp"
#include "quirks/ClientSideDecoration.hpp"
#include "quirks/CompositorSize.hpp"
#include "quirks/DataControlClipboard.hpp"
#include "quirks/DecorationShadow.hpp"
#include "quirks/Detection.hpp"
#include "quirks/LateClipboardText.hpp"
#include "quirks/PictureSubsurface.hpp"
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
        {"PictureSubsurface", [] { return PictureSubsurface::applies(1.5); }},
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

// The picture's subsurface must show one buffer pixel on one screen pixel:
// its position, size and buffer whole physical pixels of the parent, the
// view's every physical pixel white under it and none of the focus frame
// (kFocusGap beyond the view) covered by that white, the bitmap where the
// view paints it.
TEST(PictureSubsurface, LiesOnWholePhysicalPixelsOverTheViewAndInsideTheFocusGap) {
    struct Case {
        qreal ratio;
        QRect view;  // logical pixels of the parent surface
        QPointF corner;
    };
    const std::vector<Case> cases = {
        {1.5, {136, 16, 200, 200}, {0, 0}},
        {1.5, {137, 25, 198, 199}, {1 / 3.0, 2 / 3.0}},
        {1.25, {136, 16, 242, 241}, {0.2, 0.6}},
        {1.25, {3, 1, 17, 18}, {0.4, 0}},
        {1.75, {41, 30, 100, 100}, {4 / 7.0, 0}},
        {2.5, {1, 1, 9, 9}, {0, 0.4}},
    };
    const auto isWhole = [](qreal value) { return std::abs(value - std::round(value)) < 1e-9; };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ratio " << c.ratio << ", view " << c.view.x() << ',' << c.view.y()
                                        << ' ' << c.view.width() << 'x' << c.view.height());
        const std::optional<PictureSubsurface::Placement> placement = PictureSubsurface::place(c.view, c.corner, c.ratio);
        ASSERT_TRUE(placement);
        const PictureSubsurface::Placement& p = *placement;
        EXPECT_TRUE(isWhole(p.at.x() * c.ratio) && isWhole(p.at.y() * c.ratio));
        EXPECT_EQ(QSizeF(p.buffer), QSizeF(p.destination) * c.ratio);
        // The white in the parent's physical pixels.
        const QRectF white = QRectF(p.white).translated(QPointF(p.at) * c.ratio);
        const QRectF view(QPointF(c.view.topLeft()) * c.ratio, QSizeF(c.view.size()) * c.ratio);
        EXPECT_TRUE(white.contains(view)) << "the view's pixels are not all white";
        const QRectF gap = QRectF(c.view).adjusted(-kFocusGap, -kFocusGap, kFocusGap, kFocusGap);
        EXPECT_TRUE(QRectF(gap.topLeft() * c.ratio, gap.size() * c.ratio).contains(white))
            << "the white covers the focus frame";
        EXPECT_TRUE(QRect(QPoint(0, 0), p.buffer).contains(p.white));
        const QPointF bitmap = (QPointF(c.view.topLeft()) + c.corner) * c.ratio - QPointF(p.at) * c.ratio;
        EXPECT_EQ(p.bitmap, bitmap.toPoint());
    }
    // No few logical pixels are whole at 209/120 (a ratio mutter offers):
    // nothing is placed.
    EXPECT_FALSE(PictureSubsurface::place({10, 10, 100, 100}, {0, 0}, 209 / 120.0));
}

}  // namespace
}  // namespace vellumark::testing

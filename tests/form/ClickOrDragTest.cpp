/*
 * Tests ClickOrDrag, which tracks one mouse press. A held move that the supplied predicate judges
 * far enough from the press reports one drag and ends the press. A release inside the picture
 * while the press is still active reports a click, and cancel ends the press with neither. The
 * predicate receives the press point and the current point.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ClickOrDrag.hpp"

namespace vellumark {
namespace {

// A drag distance of 4 pixels either way from the press.
constexpr int kDistance = 4;
// The distance must be strictly more than four pixels on either axis, so a move of exactly four
// both ways still counts as a click.
bool beyondFour(Point pressed, Point at) {
    return std::abs(at.x - pressed.x) > kDistance || std::abs(at.y - pressed.y) > kDistance;
}

// Releases count as clicks only for x from 0 to 99 and y from 0 to 79.
constexpr Size kPicture{100, 80};

// MoveUnheld is a move reported with the button up; Cancel stands for losing the mouse capture.
enum class Step { Press, Move, MoveUnheld, Release, Cancel };

struct Event {
    Step step;
    Point at;
};

struct SequenceRow {
    const char* name;
    std::vector<Event> events;
    int clicks;
    int drags;
};

// In the second row the moves are four pixels off on both axes, still within the distance. In the
// last row the second press at 50,50 is the new origin, so 53,47 is three off and stays a click.
const SequenceRow kSequences[] = {
    {"a press and a release in place", {{Step::Press, {10, 10}}, {Step::Release, {10, 10}}}, 1, 0},
    {"moves within the distance",
     {{Step::Press, {10, 10}}, {Step::Move, {14, 6}}, {Step::Move, {6, 14}}, {Step::Release, {6, 14}}},
     1, 0},
    {"a move beyond it across",
     {{Step::Press, {10, 10}}, {Step::Move, {15, 10}}, {Step::Release, {15, 10}}}, 0, 1},
    {"a move beyond it up",
     {{Step::Press, {10, 10}}, {Step::Move, {10, 5}}, {Step::Release, {10, 5}}}, 0, 1},
    {"further moves start no second drag",
     {{Step::Press, {10, 10}}, {Step::Move, {20, 10}}, {Step::Move, {40, 30}}, {Step::Release, {40, 30}}},
     0, 1},
    {"back to the press after a drag: still no click",
     {{Step::Press, {10, 10}}, {Step::Move, {20, 10}}, {Step::Move, {10, 10}}, {Step::Release, {10, 10}}},
     0, 1},
    {"moves without the button held start nothing",
     {{Step::Press, {10, 10}}, {Step::MoveUnheld, {60, 60}}, {Step::Release, {10, 10}}}, 1, 0},
    {"a move without a press starts nothing", {{Step::Move, {60, 60}}, {Step::Release, {60, 60}}}, 0, 0},
    {"a release without a press", {{Step::Release, {10, 10}}}, 0, 0},
    {"a release on the last pixel", {{Step::Press, {99, 79}}, {Step::Release, {99, 79}}}, 1, 0},
    {"a release right of the picture", {{Step::Press, {99, 40}}, {Step::Release, {100, 40}}}, 0, 0},
    {"a release below the picture", {{Step::Press, {50, 79}}, {Step::Release, {50, 80}}}, 0, 0},
    {"a release left of the picture", {{Step::Press, {0, 40}}, {Step::Release, {-1, 40}}}, 0, 0},
    {"a release above the picture", {{Step::Press, {50, 0}}, {Step::Release, {50, -1}}}, 0, 0},
    {"the mouse captured elsewhere", {{Step::Press, {10, 10}}, {Step::Cancel, {}}, {Step::Release, {10, 10}}},
     0, 0},
    {"no drag after the capture is lost",
     {{Step::Press, {10, 10}}, {Step::Cancel, {}}, {Step::Move, {40, 40}}}, 0, 0},
    {"a click after a drag",
     {{Step::Press, {10, 10}}, {Step::Move, {30, 10}}, {Step::Release, {30, 10}},
      {Step::Press, {30, 10}}, {Step::Release, {31, 11}}},
     1, 1},
    {"each press measured from where it went down",
     {{Step::Press, {10, 10}}, {Step::Release, {10, 10}}, {Step::Press, {50, 50}},
      {Step::Move, {53, 47}}, {Step::Release, {53, 47}}},
     2, 0},
};

TEST(ClickOrDrag, SequencesOfPressMoveAndRelease) {
    for (const SequenceRow& row : kSequences) {
        ClickOrDrag mouse(beyondFour);
        int clicks = 0;
        int drags = 0;
        for (const Event& event : row.events) {
            switch (event.step) {
            case Step::Press: mouse.press(event.at); break;
            // move returns whether this move started a drag, so adding its result counts drags.
            case Step::Move: drags += mouse.move(event.at, true); break;
            case Step::MoveUnheld: drags += mouse.move(event.at, false); break;
            case Step::Release: clicks += mouse.release(event.at, kPicture); break;
            case Step::Cancel: mouse.cancel(); break;
            }
        }
        EXPECT_EQ(clicks, row.clicks) << row.name;
        EXPECT_EQ(drags, row.drags) << row.name;
        EXPECT_FALSE(mouse.pressed()) << row.name << ": every sequence ends the press";
    }
}

// The platform's own measure decides, asked with the press and the mouse.
TEST(ClickOrDrag, ThePlatformMeasuresTheDistanceFromThePress) {
    std::vector<std::string> asked;
    ClickOrDrag mouse([&](Point pressed, Point at) {
        asked.push_back(std::to_string(pressed.x) + "," + std::to_string(pressed.y) + " -> " +
                        std::to_string(at.x) + "," + std::to_string(at.y));
        // The point 8,9 is two away and 9,9 is three, so only the second move is a drag, after
        // which the press is over.
        return at.x - pressed.x + at.y - pressed.y >= 3;  // a Manhattan distance of 3
    });
    mouse.press({7, 8});
    EXPECT_FALSE(mouse.move({8, 9}, true));
    EXPECT_TRUE(mouse.pressed());
    EXPECT_TRUE(mouse.move({9, 9}, true));
    EXPECT_FALSE(mouse.pressed());
    // The predicate was called exactly twice, each time with the press point first and the mouse
    // position second.
    EXPECT_EQ(asked, (std::vector<std::string>{"7,8 -> 8,9", "7,8 -> 9,9"}));
}

}  // namespace
}  // namespace vellumark

// Balloon geometry: size for the text, place beside the pointer and the turns near the edges,
// body, tail and text inside the window.
#include <gtest/gtest.h>

#include "HintCommon.h"

namespace hints {
namespace {

const char* Name(THintCorner c) {
  static const char* const kNames[] = {"hcLowerRight", "hcLowerLeft", "hcUpperLeft", "hcUpperRight", "hcNone"};
  return kNames[c];
}

TEST(BalloonWindowRect, MakesRoomForTailAndShadowOnTheirSides) {
  const Rect hint{100, 200, 160, 217};  // 54 x 15 pixels of text, + 6, + 2
  const HintShape balloon{true, false}, shadowed{true, true}, plain{false, false};
  const struct {
    THintCorner corner;
    HintShape shape;
    Rect want;
  } cases[] = {
      {hcUpperRight, balloon, {98, 198, 162, 247}},   // tail below: 28 more at the bottom
      {hcUpperLeft, balloon, {98, 198, 162, 247}},
      {hcLowerRight, balloon, {98, 170, 162, 219}},   // tail above: 28 more at the top
      {hcLowerLeft, shadowed, {98, 170, 164, 221}},   // shadow right and below
      {hcUpperLeft, shadowed, {98, 198, 164, 247}},   // shadow only right: the tail is below
      {hcNone, shadowed, {98, 198, 164, 221}},        // no tail
      {hcUpperRight, plain, {98, 198, 162, 219}},     // a plain hint: only the margin
  };
  for (const auto& c : cases) EXPECT_EQ(BalloonWindowRect(hint, c.corner, c.shape), c.want) << Name(c.corner);
}

TEST(PlaceBalloon, BesidePointerAndTurnedAwayFromTheEdges) {
  const Rect screen{0, 0, 1280, 800};
  const struct {
    const char* what;
    Point a;
    THintCorner configured;
    Rect work;
    BalloonPlace want;
  } cases[] = {
      {"above right", {500, 400}, hcUpperRight, screen, {{501, 350}, hcUpperRight}},
      {"above left", {500, 400}, hcUpperLeft, screen, {{399, 350}, hcUpperLeft}},
      {"below right", {500, 400}, hcLowerRight, screen, {{501, 400}, hcLowerRight}},
      {"below left", {500, 400}, hcLowerLeft, screen, {{399, 400}, hcLowerLeft}},
      {"no tail", {500, 400}, hcNone, screen, {{501, 400}, hcNone}},
      {"top edge: below", {500, 20}, hcUpperRight, screen, {{501, 20}, hcLowerRight}},
      {"right edge: left", {1250, 400}, hcUpperRight, screen, {{1149, 350}, hcUpperLeft}},
      {"top right corner", {1250, 20}, hcUpperRight, screen, {{1149, 20}, hcLowerLeft}},
      {"bottom edge: above", {500, 780}, hcLowerRight, screen, {{501, 730}, hcUpperRight}},
      {"left edge: right", {30, 400}, hcUpperLeft, screen, {{31, 350}, hcUpperRight}},
      {"fits exactly at the top", {500, 50}, hcUpperRight, screen, {{501, 0}, hcUpperRight}},
      {"fits exactly at the right", {1179, 400}, hcUpperRight, screen, {{1180, 350}, hcUpperRight}},
      {"no tail turns its place only", {1250, 400}, hcNone, screen, {{1149, 400}, hcNone}},
      // Against the work area, not the screen: the task bar along the bottom...
      {"above a task bar", {500, 740}, hcLowerRight, {0, 0, 1280, 770}, {{501, 690}, hcUpperRight}},
      // ...and a second monitor right of the first: the balloon stays beside the pointer there.
      {"second monitor", {1900, 500}, hcUpperRight, {1280, 0, 2560, 1024}, {{1901, 450}, hcUpperRight}},
      {"second monitor, its left edge", {1300, 500}, hcUpperLeft, {1280, 0, 2560, 1024}, {{1301, 450}, hcUpperRight}},
      {"second monitor above the first", {600, -300}, hcUpperRight, {0, -768, 1024, 0}, {{601, -350}, hcUpperRight}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceBalloon(c.a, 100, 50, c.configured, c.work), c.want) << c.what;
}

TEST(BalloonShape, BodyLeavesRoomForTailAndTheTailJoinsTheBody) {
  const Rect client{0, 0, 120, 60};
  const HintShape balloon{true, false};
  const struct {
    THintCorner corner;
    Rect body;
    BalloonTail tail;
  } cases[] = {
      {hcLowerRight, {0, 20, 120, 60}, {{{10, 21}, {10, 1}, {30, 21}}, {10, 21, 31, 22}}},
      {hcLowerLeft, {0, 20, 120, 60}, {{{110, 21}, {110, 1}, {90, 21}}, {90, 21, 111, 22}}},
      {hcUpperLeft, {0, 0, 120, 40}, {{{110, 38}, {110, 58}, {90, 38}}, {90, 37, 111, 39}}},
      {hcUpperRight, {0, 0, 120, 40}, {{{10, 38}, {10, 58}, {30, 38}}, {10, 37, 31, 39}}},
  };
  for (const auto& c : cases) {
    const Rect body = BalloonBodyRect(client, c.corner, balloon);
    EXPECT_EQ(body, c.body) << Name(c.corner);
    const BalloonTail tail = TailOf(body, client.Height(), c.corner);
    EXPECT_EQ(tail, c.tail) << Name(c.corner);
    // The tip lies outside the body, on the side of the pointer; the base inside it.
    EXPECT_FALSE(body.Contains(tail.points[1])) << Name(c.corner);
    EXPECT_TRUE(body.Contains(tail.points[0]) && body.Contains(tail.points[2])) << Name(c.corner);
    EXPECT_EQ(IsLowerCorner(c.corner), tail.points[1].y < body.top) << Name(c.corner);
  }
  // The shadow takes its room off the body: right, and below unless the tail is there.
  EXPECT_EQ(BalloonBodyRect(client, hcLowerRight, {true, true}), (Rect{0, 20, 118, 58}));
  EXPECT_EQ(BalloonBodyRect(client, hcUpperLeft, {true, true}), (Rect{0, 0, 118, 40}));
  EXPECT_EQ(BalloonBodyRect(client, hcUpperLeft, {false, false}), client);  // a plain hint fills its window
  EXPECT_EQ(BalloonBodyRect(client, hcNone, {true, false}), client);
}

TEST(HintTextRect, InsideTheBodyOrMovedForThePlainHint) {
  const Rect body{0, 20, 120, 60};
  EXPECT_EQ(HintTextRect(body, hcLowerRight, {true, false}, THintAlignment::taRightJustify), (Rect{4, 24, 116, 56}));
  EXPECT_EQ(HintTextRect(body, hcNone, {true, false}, THintAlignment::taLeftJustify), (Rect{2, 22, 122, 62}));
  EXPECT_EQ(HintTextRect(body, hcUpperRight, {false, false}, THintAlignment::taRightJustify), (Rect{-2, 22, 118, 62}));
  EXPECT_EQ(HintTextRect(body, hcUpperRight, {false, false}, THintAlignment::taCenter), (Rect{0, 22, 120, 62}));
}

TEST(NearHintPoint, TwoPixelsEachWay) {
  const Point at{300, 200};
  for (Point p : {Point{300, 200}, Point{302, 198}, Point{298, 202}}) EXPECT_TRUE(NearHintPoint(p, at)) << p.x << "," << p.y;
  for (Point p : {Point{303, 200}, Point{300, 197}, Point{297, 203}}) EXPECT_FALSE(NearHintPoint(p, at)) << p.x << "," << p.y;
}

}  // namespace
}  // namespace hints

// The path of every candy in the shuffle flight, frame by frame on the virtual clock: the
// cubic ease-in out to its orbit, the orbit at constant radius and angular speed around the
// board's centre, the cubic ease-out onto its new square and the landing. The expected points
// are worked out here from the flight's parameters, replayed from the same random seed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "CellsGridTestSupport.h"
#include "game/Game.h"

namespace boardtest {
namespace {

using crumbleton::Cell;
using crumbleton::CellsGrid;
using crumbleton::Game;
using crumbleton::IntegerPoint;

constexpr int kColumns = 10;
constexpr int kRows = 6;
constexpr long kSeed = 2024;
// How close a candy must be to its expected point. Angles of up to about 370 radians held in
// 32-bit floats are rounded to about 3e-5 radians, some 0.015 points on the widest orbit.
constexpr double kTolerance = 0.05;

// One candy's flight as the grid must fly it.
struct Flyer {
    Cell* cell = nullptr;
    IntegerPoint to;
    double fromX = 0.0, fromY = 0.0;
    double toX = 0.0, toY = 0.0;
    double radius = 0.0;
    float angle = 0.0f;  ///< radians, advanced by speed x frame time every frame
    float speed = 0.0f;  ///< radians per second
};

// Moments sampled, in frames of the virtual clock since the flight began.
struct Sample {
    int frame;
    const char* phase;
};

const Sample kSamples[] = {
    {1, "leaving"},          {20, "approach"}, {45, "approach"}, {53, "approach, nearly out"},
    {54, "orbit, first"},    {75, "orbit"},    {100, "orbit"},   {113, "orbit, last"},
    {114, "landing, first"}, {117, "landing"}, {135, "landing"}, {160, "landing"},
    {188, "landing, last"},  {189, "landed"},
};

double cube(double v) {
    return v * v * v;
}

TEST_F(CellsGridTest, EveryCandyFliesOutCirclesAndLandsAlongTheEasedPath) {
    CellsGrid* grid = gridOn(kPicnicBackground, rectangleLayout(kColumns, kRows));
    ASSERT_NE(grid, nullptr);
    Game::ShakeResult moves;
    for (int32_t x = 0; x < kColumns; ++x) {
        for (int32_t y = 0; y < kRows; ++y) {
            moves[IntegerPoint(x, y)] = IntegerPoint((x + 3) % kColumns, (y + 1) % kRows);
        }
    }
    const double width = grid->getContentSize().width;
    const double height = grid->getContentSize().height;
    const double largest = std::max(width, height) / 2.0;

    // Replay the draws: per candy in the moves' order a direction (odd: counter-clockwise),
    // then the radius, the starting angle and the speed, each from a draw over 2^31.
    srand48(kSeed);
    std::vector<Flyer> flyers;
    int clockwise = 0;
    for (const auto& [from, to] : moves) {
        const bool odd = lrand48() % 2 == 1;
        const double u1 = static_cast<double>(lrand48()) / 2147483648.0;
        const double u2 = static_cast<double>(lrand48()) / 2147483648.0;
        const double u3 = static_cast<double>(lrand48()) / 2147483648.0;
        Flyer flyer;
        flyer.cell = grid->getCell(from);
        ASSERT_NE(flyer.cell, nullptr);
        flyer.to = to;
        flyer.fromX = grid->getPositionOfCell(from).x;
        flyer.fromY = grid->getPositionOfCell(from).y;
        flyer.toX = grid->getPositionOfCell(to).x;
        flyer.toY = grid->getPositionOfCell(to).y;
        flyer.radius = 50.0 + (largest - 50.0) * u1;
        flyer.angle = static_cast<float>(u2 * 360.0);
        flyer.speed = static_cast<float>((odd ? 1.0 : -1.0) * std::numbers::pi * (0.5 + u3 * 0.5));
        clockwise += odd ? 0 : 1;
        flyers.push_back(flyer);
    }
    ASSERT_GT(clockwise, 0);
    ASSERT_LT(clockwise, static_cast<int>(flyers.size()));

    srand48(kSeed);
    grid->animateCellsShake(moves);
    const double frame = kFrame;
    std::size_t next = 0;
    for (int n = 1; next < std::size(kSamples); ++n) {
        director()->step(kFrame);
        for (Flyer& flyer : flyers) {
            flyer.angle += flyer.speed * kFrame;
        }
        if (kSamples[next].frame != n) {
            continue;
        }
        const Sample& sample = kSamples[next++];
        SCOPED_TRACE(std::string(sample.phase) + " at frame " + std::to_string(n));
        const double t = n * frame;
        const bool landed = t >= static_cast<double>(3.15f);
        EXPECT_EQ(grid->isShaking(), !landed);
        for (const Flyer& flyer : flyers) {
            const double orbitX = width / 2.0 + flyer.radius * std::cos(flyer.angle);
            const double orbitY = height / 2.0 + flyer.radius * std::sin(flyer.angle);
            double x = flyer.toX;
            double y = flyer.toY;
            if (t < static_cast<double>(0.9f)) {
                const double eased = cube(t / 0.9);
                x = flyer.fromX + (orbitX - flyer.fromX) * eased;
                y = flyer.fromY + (orbitY - flyer.fromY) * eased;
            } else if (t < static_cast<double>(1.9f)) {
                x = orbitX;
                y = orbitY;
            } else if (!landed) {
                const double eased = cube((t - 1.9) / 1.25 - 1.0) + 1.0;
                x = orbitX + (flyer.toX - orbitX) * eased;
                y = orbitY + (flyer.toY - orbitY) * eased;
            } else {
                EXPECT_EQ(grid->getCell(flyer.to), flyer.cell);
            }
            EXPECT_NEAR(flyer.cell->getPositionX(), x, kTolerance) << flyer.to.toString();
            EXPECT_NEAR(flyer.cell->getPositionY(), y, kTolerance) << flyer.to.toString();
        }
    }
}

}  // namespace
}  // namespace boardtest

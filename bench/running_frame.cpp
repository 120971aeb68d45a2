// Writes the circles of the game's running frame at the size given, one line each in the
// field's pixels (origin at the centre, y up): `circle X Y RADIUS RED GREEN BLUE`, for
// bench_fps_reference to draw the same circles. `bench_running_frame WIDTH HEIGHT`.

#include "game/Game.h"
#include "game/PushPoint.h"

#include "GameDriver.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    GameDriver driver(GameState::Running, GameDriver::recording(), std::atoi(argv[1]), std::atoi(argv[2]));
    driver.frame();
    const Game& game = driver.game();
    const FieldColors& colors = game.playfield().colors();
    V3 tint;
    for (int32_t i = 0; i < PushPoint::POINT_COUNT; ++i) {
        const PushPoint& point = game.pushpoints()[static_cast<std::size_t>(i)];
        colors.circleTint(i, point, tint);
        std::printf("circle %.3f %.3f %.3f %.4f %.4f %.4f\n", point.x, point.y, game.pointSize() / 2 * point.animSize,
                    tint.x, tint.y, tint.z);
    }
    return 0;
}

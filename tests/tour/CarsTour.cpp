/*
 * Pictures of the cars themselves: the fixture stands one at a time in a showroom, moves the
 * camera around it and tiles the captures into sheets. The traffic test instead uses a real drive
 * and arranges other cars ahead of the player.
 */
#include "content/cars/CarTable.h"
#include "content/cars/Cars.h"
#include "content/showroom/Showroom.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "engine/render/Render.h"
#include "game/traffic/TrafficSystem.h"
#include "support/EngineTest.h"
#include "tour/Tour.h"

namespace {

/// Pictures without text, which need no second language.
class CarsTour : public EngineTest {
protected:
    CarsTour() { Quality::Current().level = 2; }

    Object& Show(int car) {
        // Clears the stand first, so that the cars do not pile up in one another.
        showroom.stand.DestroyChildren();
        return scene::Instantiate(cars::GarageForm(car), showroom.stand);
    }

    Image LookFrom(float yaw, float pitch, float distance = 6.6f) {
        // The half turn makes the camera face back at the car, so yaw 0 shows its front and 180
        // its rear. The camera then backs off along its own view from a point 0.65 above the
        // stand.
        const Quat angle = math::Euler(pitch, yaw + 180, 0);
        showroom.camera.GetObject().SetPose(
            {showroom.stand.Position() + Vec3(0, 0.65f, 0) - angle * math::kForward * distance, angle});
        return render::Capture();
    }

    static void SaveSheet(const std::string& name, const std::vector<Image>& pictures, int columns, int width) {
        const int height = width * 9 / 16;
        // Rounds up, so a part-filled last row still gets its space: 5 pictures in 4 columns need
        // 2 rows.
        const int rows = (std::ssize(pictures) + columns - 1) / columns;
        Image sheet(columns * width, rows * height, Color::Black());
        // Fills row by row: in 2 columns, picture 5 goes to column 1 of row 2, both counted from
        // 0.
        for (int i = 0; i < std::ssize(pictures); ++i)
            sheet.Paste(pictures[i].Resized(width, height), i % columns * width, i / columns * height);
        sheet.SavePng(platform::AssetPath("../screenshots/" + name + ".png").lexically_normal());
    }

    Showroom showroom = Showroom::Build();
};

TEST_F(CarsTour, TheStarterCar) {
    Object& car = Show(0);
    Screenshot("showroom");
    std::vector<Image> views{LookFrom(35, 8), LookFrom(145, 12), LookFrom(90, 1), LookFrom(0, 5), LookFrom(180, 15)};
    // The view from the driver's head comes last because the lens settings it changes are not put
    // back. The near plane is drawn in so that the close interior is not cut away.
    showroom.camera.GetObject().SetPose({car.Find("Head")->Position(), math::Euler(5, 0, 0)});
    showroom.camera.fieldOfView = 65;
    showroom.camera.nearPlane = 0.05f;
    views.push_back(render::Capture());
    SaveSheet("starter-car", views, 2, 960);
}

TEST_F(CarsTour, EveryCar) {
    std::vector<Image> fronts, rears;
    for (int car = 0; car < cars::Count(); ++car) {
        Show(car);
        fronts.push_back(LookFrom(42, 8));
        rears.push_back(LookFrom(140, 12));
    }
    SaveSheet("cars-front", fronts, 4, 496);
    SaveSheet("cars-rear", rears, 4, 496);
}

TEST_P(Tour, Traffic) {
    game.StartInGarage();
    game.Drive("mode.traffic", "AlFurousiya");
    game.RunFor(1);
    const TrafficSystem& traffic = *scene::Find<TrafficSystem>();
    const std::vector<TrafficCar*> cars = traffic.ActiveCars();
    const LanePath& lane = traffic.lanes[0];
    scene::FindWithTag("Player")->SetPose(lane.PoseAt(300));
    // The player stands at 300 on the first lane, and four cars are placed ahead at 308, 322, 336
    // and 350, alternating between two lanes. `at` throws if fewer than four are active.
    for (int i = 0; i < 4; ++i) cars.at(i)->Enter(traffic.lanes[i % 2], 308 + 14 * i, 0.05f);
    Shoot("traffic", 2);
}

}  // namespace

#pragma once

#include "content/cars/model/Hull.h"

class MeshBuilder;

/// The right half of a finished body: the hull with its openings, lamps, bumpers and fittings.
class Bodywork {
public:
    explicit Bodywork(const Hull& hull);

    Surface shell;
    Surface frontBumper;
    Surface rearBumper;
    /// The inner faces, seen from the seats.
    Surface lining;

    /// The opening in the deck in which the seats stand.
    float cockpitFront = 0, cockpitRear = 0, cockpitHalfWidth = 0, cockpitFloor = 0;
    /// Where the front door ends.
    float pillarZ = 0;
    /// The right-hand exhaust's mouth.
    Vec3 exhaust{0};

private:
    // The panels, in Bodywork.cpp.
    void CutArch(int axle);
    void CutWindows();
    void CutSideWindow(float fromZ, float toZ);
    void CutCockpit();
    void CutBed();
    void DrawShutLines();
    void DrawStripes();

    // The nose and the tail, in Fascia.cpp.
    void AddDetails(bool front);
    void AddBumper(bool front);

    // What is bolted on, in Fittings.cpp.
    void AddFittings();
    void AddMirror();
    void AddHandle(float z);
    void AddSpoiler();
    void AddExhausts();
    void AddRoofFittings();
    void AddUtilityFittings();
    void AddSportFittings();

    /// Takes over what the builder holds. Painted pieces get a place of their own in the texture.
    void Fit(MeshBuilder& builder, const Ink& ink);

    const Hull& hull;
    const CarDesign& design;
    Surface wall, deck, floor, cabinWall;
    int paintedPieces = 0;
};

#pragma once

class Box;
class Object;
class SplashManager;

/// The places in the splash screen's panels where the sign-in controller's inputs go.
struct SplashForms {
    Box& login;
    Box& signUp;
};

SplashForms BuildSplashScreens(Object& canvas, SplashManager& splash);

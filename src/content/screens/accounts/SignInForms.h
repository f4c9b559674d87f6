#pragma once

class Authentication;
class Object;
struct SplashForms;

/// Puts the inputs into the splash screen's forms, and the controller's dialogs and busy indicator over `canvas`.
/// `authentication.splashManager` must be set.
void BuildSignInForms(Object& canvas, const SplashForms& forms, Authentication& authentication);

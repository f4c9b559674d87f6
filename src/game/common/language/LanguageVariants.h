#pragma once

#include "engine/scene/Component.h"
#include "engine/text/Font.h"
#include "engine/ui/Sprite.h"

class Label;
class Picture;

/// Shows one of two objects, by the language at the time it is enabled.
class RTLTextRefreshOnEnable : public Component {
public:
    Ref<Object> ArabicText;
    Ref<Object> EnglishText;

private:
    void OnEnable() override;
};

/// Gives a picture one of two sprites, by the language at the time it is enabled.
class ImageLocalizationHandling : public Component {
public:
    Ref<Picture> image;
    Sprite arabicSprite;
    Sprite englishSprite;

private:
    void OnEnable() override;
};

/// Adapts its object whenever the translated texts are resolved: at its start and after every switch of language.
class StringUpdateListener : public Component {
public:
    virtual void onstringUpdate() = 0;

private:
    void OnStart() override;
};

class LocalizedImageReplacer : public StringUpdateListener {
public:
    Ref<Object> ArabicBg;
    Ref<Object> EnglishBg;

    void onstringUpdate() override;
};

/// Sets the font of its own object's label.
class FontReplacer : public StringUpdateListener {
public:
    Font englishFont = Font::Latin;
    Font arabicFont = Font::Arabic;

    void onstringUpdate() override;
};

/// Opens up the Arabic caption of a large button.
class GarageButtonSetter : public StringUpdateListener {
public:
    Ref<Label> text;
    float ArabicTextSpacing = 15.f;  ///< hundredths of an em

    void onstringUpdate() override;
};

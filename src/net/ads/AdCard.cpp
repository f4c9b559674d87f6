/*
 * Draws the full-screen card and the banner that stand for ads, both on canvases that survive a
 * scene change. A card is built in one go, then OnUpdate drives its footer from the real-time
 * clock until the countdown ends and the Done button appears. Its owner hears of the end of the
 * countdown and of the closing through two callbacks, which it sets after Open returns. Cards and
 * banners draw their brands from one shared rotation.
 */
#include "net/ads/AdCard.h"

#include "engine/core/RunLocal.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"

namespace ads {

namespace {

constexpr int kCardOrder = 9998;
// One below the popups, so that a popup covers the banner.
constexpr int kBannerOrder = ui::kPopupOrder - 1;
constexpr float kRewardedDuration = 5.f;  ///< s
constexpr float kPlainDuration = 3.f;     ///< s
// Turns a size in points into canvas units: a banner of 320 by 50 points becomes 512 by 80.
constexpr float kUnitsPerPoint = 1.6f;
constexpr float kFullWidthBannerHeight = 96.f;

struct Brand {
    const char* icon;
    uint32_t color;
    const char* name[2];
    const char* slogan[2];
};

constexpr Brand kBrands[] = {
    {"donut_large",
     0xFFB020,
     {"Ramlah Tyres", "إطارات رملة"},
     {"Grip that outlasts the night.", "تماسك يدوم حتى الفجر."}},
    {"local_cafe", 0xD98E5F, {"Dallat Alfajr", "دلّة الفجر"}, {"Coffee for the long road.", "قهوة للطريق الطويل."}},
    {"local_car_wash",
     0x4FB3FF,
     {"Ghaima Wash", "مغسلة غيمة"},
     {"Leave the desert outside.", "اترك غبار الصحراء خلفك."}},
};

Ref<AdCard> openCard;
RunLocal<size_t> brandsShown;

// The count keeps growing and the remainder picks the brand: with three brands, counts 0, 1, 2, 3
// give 0, 1, 2, 0.
const Brand& NextBrand() {
    return kBrands[(*brandsShown)++ % std::size(kBrands)];
}

Caption Both(const char* const (&texts)[2]) {
    return Caption::Bilingual(texts[0], texts[1]);
}

void AddAdBadge(Object& parent) {
    ui::Badge(parent, Caption::Bilingual("AD", "إعلان"));
}

void BuildArtwork(Object& parent, const Brand& brand) {
    const Color color = Color::Hex(brand.color);
    auto& column = ui::Column(parent, theme::kPadding).Centered().Grow();
    auto& disc = ui::Shape(column, theme::kCard, Picture::kRound).Border(color, 6.f).Size(280.f);
    disc.Glow(color.WithAlpha(0.25f), 80.f);
    ui::Icon(disc, brand.icon, 168.f, color);
    ui::Title(column, Both(brand.name)).FontSize(120.f).Centered();
    ui::Label(column, Both(brand.slogan)).FontSize(44.f).Tint(theme::kMuted).Centered();
}

}  // namespace

AdCard& AdCard::Open(bool rewarded) {
    BuildScope scope;
    Object& root = ui::ScreenCanvas("AdCard", kCardOrder);
    root.KeepAcrossScenes();
    AdCard& card = root.Add<AdCard>();
    card.rewarded = rewarded;
    card.duration = rewarded ? kRewardedDuration : kPlainDuration;
    card.endsAt = Time::Realtime() + card.duration;
    // Close does not reset this, so IsAnyOpen relies on the reference reading as null once the
    // card's object is destroyed.
    openCard = card;

    auto& page = ui::Column(root).Pad(theme::kMargin).Background(theme::kBackdrop, 0.f).Stretch();
    auto& header = ui::Row(page);
    AddAdBadge(header);
    ui::Spacer(header);
    ui::IconButton(header, "close").Named("CloseAd").Cancels().OnClick(card, &AdCard::Close);
    BuildArtwork(page, NextBrand());
    card.BuildFooter(page);
    return card;
}

bool AdCard::IsAnyOpen() {
    return openCard != nullptr;
}

void AdCard::OnUpdate() {
    // The visible Done button doubles as the mark that the countdown is over, so onWatched is
    // raised once per card.
    if (doneButton->IsActiveSelf()) return;
    const double left = endsAt - Time::Realtime();
    // With 2 s left of 5 the bar is at 1 - 2/5 = 0.6. The lower limit of 0 keeps a late frame from
    // filling it past 1.
    progress->fillAmount = static_cast<float>(1 - std::max(0.0, left) / duration);
    if (!Time::RealtimeReached(endsAt)) {
        // Rounded up, so that the last 0.2 s still reads 1 and not 0.
        const int seconds = static_cast<int>(std::ceil(left));
        const auto text = [&](std::string_view lead) { return fmt::format("{} {}", lead, seconds); };
        return status->SetText(rewarded ? Caption::Bilingual(text("Reward in"), text("المكافأة بعد"))
                                        : Caption::Bilingual(text("Ends in"), text("ينتهي بعد")));
    }
    status->SetText(rewarded ? Caption::Bilingual("Reward earned", "حصلت على المكافأة") : Caption());
    status->color = theme::kGood;
    doneButton->SetActive(true);
    if (onWatched) onWatched();
}

void AdCard::BuildFooter(Object& parent) {
    auto& row = ui::Row(parent).Height(theme::kTouchSize);
    status = ui::Heading(row).Grow();
    auto& done = ui::PrimaryButton(row, Caption::Bilingual("Done", "تم")).Named("AdDone").Width(320.f).Hidden();
    doneButton = done.OnClick(*this, &AdCard::Close).GetObject();
    progress = ui::ProgressBar(parent);
    progress->fillAmount = 0.f;
}

// Serves both the close button, which works during the countdown, and Done. Closing early
// therefore raises onClosed without onWatched, and a rewarded ad gives nothing. The callback runs
// before the object that holds it is destroyed.
void AdCard::Close() {
    if (onClosed) onClosed();
    GetObject().Destroy();
}

Object& BuildBanner(const BannerPlacement& placement) {
    BuildScope scope;
    Object& root = ui::ScreenCanvas("AdBanner", kBannerOrder);
    root.KeepAcrossScenes();
    auto& banner = ui::Row(ui::Group(root, "Screen").LeftToRight()).Named("Banner");
    banner.Pad({theme::kPadding, 0.f}).Background(theme::kCard, placement.size ? theme::kCorner : 0.f);
    banner.GetRect().mirroring = Mirroring::ByLanguage;
    if (placement.size) {
        banner.Size(placement.size->x * kUnitsPerPoint, placement.size->y * kUnitsPerPoint).At(placement.anchor);
    } else {
        // Both anchors share one height, so the width follows the screen while the height stays
        // fixed. The pivot uses the same fraction: at 0 the banner's lower edge rests on the
        // bottom of the screen, at 1 its upper edge touches the top.
        banner.Stretch({0.f, placement.anchor.y}, {1.f, placement.anchor.y}).Height(kFullWidthBannerHeight);
        banner.Pivot({0.5f, placement.anchor.y});
    }
    const Brand& brand = NextBrand();
    ui::Icon(banner, brand.icon, 56.f, Color::Hex(brand.color));
    ui::Label(banner, Both(brand.name)).Bold();
    ui::Note(banner, Both(brand.slogan)).Ellipsis().Grow();
    AddAdBadge(banner);
    return root;
}

}  // namespace ads

#include "toolkit/sing_text_play.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/tween.hpp"

namespace Velk::Tool {

PLATFORM_COMPONENT(SingTextPlay, "SingTextPlay", Field("text", &SingTextPlay::text),
                   Field("canvas", &SingTextPlay::canvas));
PLATFORM_COMPONENT(SingPlayerTextPlay, "SingPlayerTextPlay", Field("text", &SingPlayerTextPlay::text),
                   Field("canvas", &SingPlayerTextPlay::canvas), Field("duration", &SingPlayerTextPlay::duration));

using Platform::Ref;
using Platform::TimeKind;
using Platform::UIText;
using Platform::Vec3;
namespace Tweens = Platform::Tweens;

namespace {

// The order is set before the object shows, so the text never draws at an old order.
void Place(Platform::GameObject& object, UIText* text, Platform::Canvas* canvas, const std::string& str, Vec3 position,
           Platform::Color color, int Sort) {
    if (canvas) canvas->sortingOrder = Sort;
    if (text) text->text = str;
    object.transform().SetPosition(position);
    object.SetActive(true);
    if (text) text->color = color;
}

/// The text's alpha to 0 over `seconds`, then its object off (also without a text to fade).
Platform::TweenHandle FadeOut(UIText* text, Platform::GameObject& object, float seconds) {
    Ref<UIText> ref = text;
    Ref<Platform::GameObject> owner = &object;
    return Tweens::Float(
               object.scene(), text ? text->Life() : object.Life(), [ref] { return ref.Get() ? ref->color.a : 0.f; },
               [ref](float a) {
                   if (UIText* t = ref.Get()) t->color.a = a;
               },
               0, seconds)
        .OnComplete([owner] {
            if (Platform::GameObject* o = owner.Get()) o->SetActive(false);
        });
}

}  // namespace

void SingTextPlay::Init(const std::string& str, Vec3 position, Platform::Color color, int Sort) {
    Place(gameObject(), text.Get(), canvas.Get(), str, position, color, Sort);

    Platform::Transform& t = transform();
    Platform::Random& random = scene().random();
    const float rise = float(random.RangeInclusive(0, 2));
    const float drift = float(random.RangeInclusive(-2, 1));
    t.SetLocalScale({1, 1, 1});

    // Moves add their own increments, so the rise, the drift and a fall from an earlier use of
    // this copy all count.
    Ref<Platform::GameObject> self = &gameObject();
    Tweens::MoveBy(t, {0, rise, 0}, 0.5f).SetUpdate(TimeKind::Unscaled).OnComplete([self] {
        if (Platform::GameObject* o = self.Get()) Tweens::MoveBy(o->transform(), {0, -6, 0}, 0.5f);
    });
    Tweens::Scale(t, {2, 2, 2}, 0.5f).SetUpdate(TimeKind::Unscaled).OnComplete([self] {
        if (Platform::GameObject* o = self.Get()) Tweens::Scale(o->transform(), {1, 1, 1}, 0.5f);
    });
    Tweens::MoveBy(t, {drift, 0, 0}, 0.5f).SetUpdate(TimeKind::Unscaled);
    FadeOut(text.Get(), gameObject(), 0.3f).SetDelay(0.5f).SetUpdate(TimeKind::Unscaled);
}

void SingPlayerTextPlay::Init(const std::string& str, Vec3 position, Platform::Color color, int Sort) {
    Place(gameObject(), text.Get(), canvas.Get(), str, position, color, Sort);
    FadeOut(text.Get(), gameObject(), 0.5f).SetDelay(duration);
}

}  // namespace Velk::Tool

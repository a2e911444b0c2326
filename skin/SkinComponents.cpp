#include "SkinComponents.h"

#include "Application.h"
#include "Form.h"
#include "Properties.h"

namespace skin {

bool StoredSkinComponent::SetProperty(std::string_view name, const fw::PropValue& value, fw::ReadContext& ctx) {
  // Values are only stored here: packing a description or loading a skin file is design-time work.
  if (name == "CompressedData") {
    stored_.SetCompressedData(ctx.Binary(value));
  } else if (name == "FileName") {
    stored_.SetFileName(ctx.Str(value));
  } else if (name == "CompressedFileName") {
    stored_.SetCompressedFileName(ctx.Str(value));
  } else if (name == "Description") {
    stored_.Description = ctx.Str(value);
  } else {
    return fw::Component::SetProperty(name, value, ctx);
  }
  return true;
}

namespace {

std::vector<HWND> FormWindows() {
  std::vector<HWND> forms;
  for (fw::Form* f : fw::App().Forms()) forms.push_back(f->Handle());
  return forms;
}

}  // namespace

SkinDataComponent::SkinDataComponent(fw::Component* owner) : fw::Component(owner) {
  // Skin messages go to the owner form first, then to every other form. The owner's window is
  // looked up per message, so a recreated window still gets them.
  // The GDI pictures follow the loaded skin: made before WM_SKIN_CHANGED goes out, so that the
  // frame and the controls find them when they apply the skin, and freed only after everybody
  // has let go of the old ones (WM_SKIN_BEFORE_CHANGE).
  data_.SetNotifier([this](TSkinData& sender, unsigned message) {
    if (message == WM_SKIN_CHANGED) pictures_.Assign(data_);
    auto* form = dynamic_cast<fw::Form*>(Owner());
    FormNotifier(form ? form->Handle() : nullptr, FormWindows)(sender, message);
    if (message == WM_SKIN_BEFORE_CHANGE) pictures_.Clear();
  });
}

bool SkinDataComponent::SetProperty(std::string_view name, const fw::PropValue& value, fw::ReadContext& ctx) {
  if (name != "CompressedStoredSkin") return fw::Component::SetProperty(name, value, ctx);
  ctx.Reference(value, [this, line = value.line](fw::Component* c) {
    auto* stored = dynamic_cast<StoredSkinComponent*>(c);
    if (!stored) throw fw::FormError("line " + std::to_string(line) + ": CompressedStoredSkin must name a TCompressedStoredSkin");
    SetCompressedStoredSkin(stored);
  });
  return true;
}

void SkinDataComponent::SetCompressedStoredSkin(StoredSkinComponent* stored) {
  stored_ = stored;
  try {
    data_.SetCompressedStoredSkin(stored ? &stored->Stored() : nullptr);  // loads it
  } catch (const SkinError& e) {
    fw::App().ShowException(e);
  }
  if (data_.Empty()) pictures_.Clear();  // a failed load leaves no pictures behind
}

void SkinDataComponent::Notification(fw::Component* component, fw::Operation operation) {
  fw::Component::Notification(component, operation);
  if (operation == fw::Operation::kRemove && component == stored_) {
    data_.Notification(&stored_->Stored());  // the loaded skin stays
    stored_ = nullptr;
  }
}

void RegisterSkinComponents() {
  fw::RegisterComponentClass<StoredSkinComponent>("TCompressedStoredSkin");
  fw::RegisterComponentClass<SkinDataComponent>("TSkinData");
}

}  // namespace skin

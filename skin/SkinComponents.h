// The skin data and the stored skin as components of a form, created from its description:
// "object CompressedStoredSkin1: TCompressedStoredSkin" holds the packed skin, and
// "object SkinData1: TSkinData" loads it when its CompressedStoredSkin reference arrives.
#pragma once

#include "Component.h"
#include "SkinData.h"
#include "SkinData_win.h"

namespace skin {

class StoredSkinComponent : public fw::Component {
 public:
  explicit StoredSkinComponent(fw::Component* owner) : fw::Component(owner) {}
  const char* ClassName() const override { return "TCompressedStoredSkin"; }
  bool SetProperty(std::string_view name, const fw::PropValue& value, fw::ReadContext& ctx) override;

  TCompressedStoredSkin& Stored() { return stored_; }

 private:
  TCompressedStoredSkin stored_;
};

class SkinDataComponent : public fw::Component {
 public:
  explicit SkinDataComponent(fw::Component* owner);
  const char* ClassName() const override { return "TSkinData"; }
  bool SetProperty(std::string_view name, const fw::PropValue& value, fw::ReadContext& ctx) override;

  // Stores the reference and loads the skin from it. A damaged package is reported as an
  // unhandled error would be; the skin data then stays empty and everything keeps its default look.
  void SetCompressedStoredSkin(StoredSkinComponent* stored);
  StoredSkinComponent* CompressedStoredSkin() const { return stored_; }

  const TSkinData& Data() const { return data_; }
  // The loaded pictures as GDI bitmaps; empty while the skin data is.
  const SkinGdiPictures& Pictures() const { return pictures_; }

 protected:
  void Notification(fw::Component* component, fw::Operation operation) override;

 private:
  TSkinData data_;
  SkinGdiPictures pictures_;
  StoredSkinComponent* stored_ = nullptr;
};

// Makes both classes known to form descriptions.
void RegisterSkinComponents();

}  // namespace skin

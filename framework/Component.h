// Components: named objects with an owner that frees them, and the class registry the form
// description creates them from.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class ReadContext;
struct PropValue;

enum class Operation { kInsert, kRemove };

class Component {
 public:
  // The owner, when given, frees this component with itself (last created, first freed).
  explicit Component(Component* owner);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const char* ClassName() const = 0;
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Component* Owner() const { return owner_; }
  const std::vector<Component*>& Components() const { return components_; }
  Component* FindComponent(std::string_view name) const;
  bool Loading() const { return loading_; }
  bool Destroying() const { return destroying_; }  // its destructor has begun

  // Sets one stored property from the form description. False: this class has no such property;
  // a bad value is reported through ctx.
  virtual bool SetProperty(std::string_view name, const PropValue& value, ReadContext& ctx);
  // Called once every component of the description has its values and references.
  virtual void Loaded() { loading_ = false; }
  void BeginLoading() { loading_ = true; }

 protected:
  // Another component of the same owner arrives or goes; drop references to a removed one.
  virtual void Notification(Component* component, Operation operation);

 private:
  void Insert(Component* c);
  void Remove(Component* c);

  std::string name_;
  Component* owner_ = nullptr;
  std::vector<Component*> components_;  // owned
  bool loading_ = false;
  bool destroying_ = false;
};

// Creates components by class name, as the form description names them.
using ComponentFactory = std::function<Component*(Component* owner)>;
void RegisterComponentClass(std::string_view class_name, ComponentFactory factory);
// Null when the class is not registered.
const ComponentFactory* FindComponentClass(std::string_view class_name);

template <class T>
void RegisterComponentClass(std::string_view class_name) {
  RegisterComponentClass(class_name, [](Component* owner) -> Component* { return new T(owner); });
}

}  // namespace fw

/*
 * Components form an ownership tree. Constructing one with an owner appends it to the owner's list
 * and notifies the siblings already there. Destroying one frees its owned components newest first,
 * then unlinks it from its owner, which notifies the owner and the remaining siblings. A
 * process-wide registry maps class names to factories, so a component can be built from a class
 * name alone.
 */
#include "Component.h"

#include <algorithm>
#include <map>


namespace fw {

Component::Component(Component* owner) {
  if (owner) owner->Insert(this);
}

Component::~Component() {
  // Set first, so components freed below already see Destroying() true on their owner.
  destroying_ = true;
  // Last created, first freed: later components may refer to earlier ones.
  while (!components_.empty()) delete components_.back();  // each one removes itself
  if (owner_) owner_->Remove(this);
}

Component* Component::FindComponent(std::string_view name) const {
  // A linear search that returns the earliest inserted match when names repeat; an empty name
  // matches unnamed components.
  for (Component* c : components_)
    if (c->name_ == name) return c;
  return nullptr;
}

void Component::Insert(Component* c) {
  c->owner_ = this;
  components_.push_back(c);
  // The newcomer itself is not told about its own arrival.
  for (Component* other : components_)
    if (other != c) other->Notification(c, Operation::kInsert);
}

void Component::Remove(Component* c) {
  components_.erase(std::find(components_.begin(), components_.end(), c));
  c->owner_ = nullptr;
  // Unlike insertion, the owner is told of a removal too, before the remaining siblings.
  Notification(c, Operation::kRemove);
  for (Component* other : components_) other->Notification(c, Operation::kRemove);
}

void Component::Notification(Component*, Operation) {}

bool Component::SetProperty(std::string_view, const PropValue&, ReadContext&) { return false; }

namespace {
std::map<std::string, ComponentFactory, std::less<>>& Registry() {
  // A function-local static is built on first use, so registrations made from other static
  // initializers find it ready.
  static std::map<std::string, ComponentFactory, std::less<>> registry;
  return registry;
}
}  // namespace

void RegisterComponentClass(std::string_view class_name, ComponentFactory factory) {
  // Registering a name again replaces the earlier factory.
  Registry()[std::string(class_name)] = std::move(factory);
}

const ComponentFactory* FindComponentClass(std::string_view class_name) {
  // std::less<> lets a string_view be looked up without building a std::string.
  auto it = Registry().find(class_name);
  return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace fw

/*
 * Builds a form's components from its parsed description. ReadForm parses the text, checks that
 * the root's class is the form's own, then applies the root's properties. CreateChildren then
 * walks the nested objects in order: each is made by its registered factory with the form as
 * owner, placed on its enclosing control and given its values. References and event handlers are
 * resolved only after every value is in, so they may name components declared later. Loaded then
 * runs on every created component, in creation order.
 */
#include "FormReader.h"

#include "Control.h"

namespace fw {
namespace {

void ApplyProperties(Component& c, const FormObject& obj, ReadContext& ctx) {
  for (const FormProperty& p : obj.properties) {
    // False means the class knows no such property. A known property with a bad value leaves its
    // message in ctx.error() instead, which is checked after each property so the error names the
    // object and property.
    if (!c.SetProperty(p.name, p.value, ctx))
      throw FormError("line " + std::to_string(p.value.line) + ": " + obj.class_name + " has no property " + p.name);
    if (!ctx.error().empty()) throw FormError(ctx.error() + " (" + obj.name + "." + p.name + ")");
  }
}

void CreateChildren(Control& form, Control* parent, const FormObject& obj, ReadContext& ctx,
                    std::vector<Component*>& created) {
  for (const FormObject& child : obj.children) {
    const ComponentFactory* factory = FindComponentClass(child.class_name);
    if (!factory) throw FormError("line " + std::to_string(child.line) + ": unknown class " + child.class_name);
    // A name the form already knows is refused before the factory makes anything, so no stray
    // component is left owned by the form.
    if (form.FindComponent(child.name))
      throw FormError("line " + std::to_string(child.line) + ": a second component named " + child.name);
    Component* c = (*factory)(&form);
    c->SetName(child.name);
    c->BeginLoading();
    created.push_back(c);
    auto* control = dynamic_cast<Control*>(c);
    if (control) control->SetParent(parent);  // the window exists before the values arrive
    ApplyProperties(*c, child, ctx);
    if (!child.children.empty()) {
      // Only a control can hold nested objects. A non-control component with children stops the
      // whole reading.
      if (!control) throw FormError("line " + std::to_string(child.line) + ": " + child.name + " cannot hold controls");
      CreateChildren(form, control, child, ctx, created);
    }
  }
}

}  // namespace

void ReadForm(Control& form, std::string_view text, const MethodLookup& methods) {
  FormObject root;
  std::string err;
  if (!ParseFormText(text, &root, &err)) throw FormError("form description, " + err);
  if (root.class_name != form.ClassName())
    throw FormError("form description: it describes " + root.class_name + ", not " + form.ClassName());
  form.SetName(root.name);
  form.BeginLoading();
  ReadContext ctx;
  // The form is first in the list, so its Loaded runs before those of its components.
  std::vector<Component*> created{&form};
  ApplyProperties(form, root, ctx);
  CreateChildren(form, &form, root, ctx, created);

  ctx.ResolveReferences(form, methods);
  for (Component* c : created) c->Loaded();
}

}  // namespace fw

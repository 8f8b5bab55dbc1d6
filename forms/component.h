#pragma once
// Components own the components created with them as owner: deleting an owner deletes what it
// owns, and a component deleted first leaves its owner's list. So components with an owner are
// made with new and never deleted twice.

#include <string>
#include <vector>

#include "forms/object.h"

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  // The name a form description gives it; binds it to a field of the same name.
  const std::string& Name() const { return name_; }
  virtual void SetName(std::string name);

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<TComponent*> components_;
};

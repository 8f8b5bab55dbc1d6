#pragma once
// Applies a parsed form description to a form: creates the described controls on it, sets the
// properties, stores each control in the published field of its name and binds events to the
// published methods. Throws Exception("Form description line N: ...") for an unknown class or
// property, a value of the wrong kind, a name without field or a method that is not published;
// also when a published field is left without a control.

#include "forms/form_description/form_description.h"
#include "forms/form_description/published.h"

class TForm;

namespace forms {

void LoadFormDescription(TForm& form, const DescriptionObject& description, const PublishedMembers& members);

}  // namespace forms

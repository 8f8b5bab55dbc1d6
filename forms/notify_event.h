#pragma once
// An event handler: told which object raised the event.

#include <functional>

#include "forms/object.h"

using TNotifyEvent = std::function<void(TObject* sender)>;

// A marker the theme screen places on its palette picker; it carries no data of its own.
#pragma once
#include "platform/scene/MonoBehaviour.h"

class ColorSelection : public engine::MonoBehaviour {};

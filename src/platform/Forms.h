// Forms, the application object and the screen object.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/Controls.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"

// Created before main runs and never freed, so that they outlive every form.
extern TApplication* Application;
extern TScreen* Screen;

RILO_END_EXPORTS

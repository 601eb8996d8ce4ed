#pragma once
// Everything a program needs of the window layer.
#include "Application.h"
#include "Color.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Form.h"

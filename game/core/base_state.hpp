#pragma once

// The common root of state types; it carries nothing itself.
class BaseState {};

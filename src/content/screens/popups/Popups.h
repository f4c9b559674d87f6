#pragma once

class AlertManager;
class ConfirmPopup;
class GenericPopup;
class Object;

/// The alert and the wait popup, on a canvas of their own below the manager.
void BuildAlerts(AlertManager& alerts);

/// These two lie over the menus, on a canvas of their own below `parent`.
ConfirmPopup& BuildConfirmPopup(Object& parent);
GenericPopup& BuildGenericPopup(Object& parent);

// Anchor of the resource library; the pictures come from qt_add_resources.

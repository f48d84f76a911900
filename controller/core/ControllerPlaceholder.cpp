// Replaced by the controller rules.

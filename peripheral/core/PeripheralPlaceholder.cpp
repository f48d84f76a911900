// Replaced by the peripheral rules.

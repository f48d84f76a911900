// Replaced by the track-module rules.

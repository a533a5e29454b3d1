// extremes: filled below

// first-note logic: to be written

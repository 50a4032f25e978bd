// Code 39: to be written

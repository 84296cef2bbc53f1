a file of the user

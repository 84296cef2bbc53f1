. options for the old-to-old direction
-oldold

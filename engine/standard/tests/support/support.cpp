// Helpers shared by the Standard build's tests: set-ups, stacked shoes and
// hand-made tables.

// What an engine cannot do on this machine: a test that needs it is reported skipped with this
// reason, never passed.
export class Unsupported extends Error {}

// Scripted stand-in for the encoder, driven by the environment (see the runner tests).
int main() { return 0; }

// Keeps the game library non-empty while subsystems are being added.
namespace { [[maybe_unused]] int game_link_anchor = 0; }

// Placeholder until the frame runner lands.
namespace engine {
int kEngineLinked = 1;
}

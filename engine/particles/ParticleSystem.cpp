#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleSystem* ParticleSystem::create(const std::string& /*plistFile*/) { return nullptr; }

ParticleSystem* ParticleSystem::createWithDictionary(const ValueMap& dictionary,
                                                     const std::string& dirname) {
    auto* system = new ParticleSystem();
    if (!system->initWithDictionary(dictionary, dirname)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int maxParticles) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(maxParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithDictionary(const ValueMap& /*dictionary*/,
                                        const std::string& /*dirname*/) {
    return initWithTotalParticles(0);
}

bool ParticleSystem::initWithTotalParticles(int maxParticles) {
    if (!Node::init()) {
        return false;
    }
    _totalParticles = maxParticles;
    return true;
}

void ParticleSystem::stopSystem() { _active = false; }
void ParticleSystem::resetSystem() { _active = true; }
void ParticleSystem::pauseEmissions() { _emissionPaused = true; }
void ParticleSystem::resumeEmissions() { _emissionPaused = false; }
void ParticleSystem::setTexture(Texture2D* texture) { _texture = texture; }
void ParticleSystem::setTotalParticles(int maxParticles) { _totalParticles = maxParticles; }
Vec2 ParticleSystem::particlePositionInNode(const Particle& particle) const { return particle.pos; }
void ParticleSystem::update(float /*dt*/) {}
void ParticleSystem::onEnter() { Node::onEnter(); }
void ParticleSystem::draw(Renderer* /*renderer*/, const AffineTransform& /*transform*/,
                          std::uint32_t /*flags*/) {}
bool ParticleSystem::addParticle() { return false; }
void ParticleSystem::initParticle(Particle& /*particle*/) {}

}  // namespace engine

/*
 * Builds each kind of player over the same media backend and assets, which the factory holds by
 * reference and which must outlive every player.
 */
#include "platform/audio_player.h"

#include "platform/gapless_audio_player.h"
#include "platform/media_audio_player.h"

std::unique_ptr<AudioPlayer> QtAudioPlayerFactory::createLoopingPlayer()
{
    return std::make_unique<GaplessAudioPlayer>(m_backend, m_assets);
}

std::unique_ptr<AudioPlayer> QtAudioPlayerFactory::createEffectPlayer()
{
    return std::make_unique<MediaAudioPlayer>(m_backend, m_assets);
}

/*
 * Mirrors CPU textures into GL, one copy per instance id, and sends as little as it can. Get
 * either allocates storage, for a new or resized texture, or updates it in place with the dirty
 * rectangle or the whole picture, then records size and version and clears the texture's dirty
 * state. Sweep deletes copies whose source reference has gone empty. The GL context must be
 * current for all of this.
 */
#include "backend/gpu_textures.h"

#include <epoxy/gl.h>

GpuTextures::~GpuTextures() {
    for (auto& [key, e] : _entries) glDeleteTextures(1, &e.id);
}

unsigned GpuTextures::Get(Texture* texture) {
    // 0 is GL's name for no texture, and no entry is made for such input.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
    Entry& e = _entries[texture->instanceId()];
    bool fresh = e.id == 0;
    if (fresh) {
        glGenTextures(1, &e.id);
        glBindTexture(GL_TEXTURE_2D, e.id);
        // GL's default minifying filter wants mipmaps; with only level 0 uploaded the texture
        // would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        e.source.Reset(texture);
    }
    // A texture changed behind the dirty flag (version moved) is uploaded too.
    if (fresh || texture->dirty() || e.version != texture->version()) {
        // Only an upload touches the binding, so callers must bind the returned name themselves,
        // as QuadBatch::Flush does.
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Rows from the bottom are what GL expects: no flip.
        if (fresh || e.width != texture->width() || e.height != texture->height())
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture->pixels().data());
        else if (e.version == texture->cleanVersion() && texture->dirty() && !texture->dirtyRect().empty()) {
            // This copy saw every change up to the last upload: send only
            // the rectangle painted since (a brush stroke, not the wall).
            const Texture::Rect r = texture->dirtyRect();
            // Makes GL step a full texture row between the rectangle's rows. For a 256 wide
            // texture and a rectangle from (10, 5) to (20, 8), 10 x 3 texels are read starting at
            // texel 5 * 256 + 10 = 1290.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, texture->width());
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, GL_RGBA, GL_UNSIGNED_BYTE,
                            texture->pixels().data() + static_cast<size_t>(r.y0) * texture->width() + r.x0);
            // Unpack state is shared by the whole context; left set, it would skew later uploads.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            _uploadedTexels += static_cast<uint64_t>(r.x1 - r.x0) * static_cast<uint64_t>(r.y1 - r.y0);
        } else {
            // Reached when this copy missed an earlier change or there is no usable rectangle, so
            // everything is resent.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width(), texture->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            texture->pixels().data());
            _uploadedTexels += static_cast<uint64_t>(texture->width()) * static_cast<uint64_t>(texture->height());
        }
        e.width = texture->width();
        e.height = texture->height();
        e.version = texture->version();
        texture->ClearDirty();
        // Counts allocating uploads too, which _uploadedTexels leaves out.
        ++_uploads;
    }
    return e.id;
}

void GpuTextures::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (!it->second.source) {
            glDeleteTextures(1, &it->second.id);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}
